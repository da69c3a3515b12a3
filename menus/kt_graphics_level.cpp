/*
 * Shows whether one quality level is the active one and lets a press choose it. Update polls the
 * platform's level and redraws through UpdateGraphicsState only when it differs from the one last
 * drawn. OnClick changes just the platform's level, so the pressed button redraws through the same
 * poll as the others.
 */
#include "menus/kt_graphics_level.h"

#include "platform/engine/game_object.h"
#include "platform/engine/quality_settings.h"

void KT_GraphicsLevel::Awake() {
  button = gameObject->GetComponent<Button>();
  image = gameObject->GetComponent<Image>();
}

void KT_GraphicsLevel::UpdateGraphicsState() {
  // Remembered here so that Update stays quiet until the level changes again.
  lastQualityLevel = QualitySettings::GetQualityLevel();
  const bool current = lastQualityLevel == static_cast<int>(_graphicsLevel);
  // Assigning the same short sprite name each refresh keeps its storage: no allocation.
  if (Image* img = image.Get()) img->sprite = current ? _1iMAGE : _0iMAGE;
  if (Text) Text->color = current ? tEXTsELCOLOR : tEXTnROMALcOLOR;
}

void KT_GraphicsLevel::OnClick() {
  const int level = static_cast<int>(_graphicsLevel);
  if (level >= 0 && level <= 2) QualitySettings::SetQualityLevel(level);
}

void KT_GraphicsLevel::Update() {
  if (QualitySettings::GetQualityLevel() != lastQualityLevel) UpdateGraphicsState();
}

void KT_GraphicsLevel::describe(TypeBuilder<KT_GraphicsLevel>& t) {
  using G = KT_GraphicsLevel;
  // The labels follow the enum's values: Low 0, Medium 1, High 2.
  t.field("_graphicsLevel", &G::_graphicsLevel, {"Low", "Medium", "High"})
      .field("button", &G::button)
      .field("image", &G::image)
      .field("_0iMAGE", &G::_0iMAGE)
      .field("_1iMAGE", &G::_1iMAGE)
      .field("Text", &G::Text)
      .field("tEXTnROMALcOLOR", &G::tEXTnROMALcOLOR)
      .field("tEXTsELCOLOR", &G::tEXTsELCOLOR)
      .field("lastQualityLevel", &G::lastQualityLevel)
      .op("OnClick", &G::OnClick)
      .op("UpdateGraphicsState", &G::UpdateGraphicsState);
}
