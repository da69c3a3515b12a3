#pragma once
// KT_GraphicsLevel: one of the graphics-quality buttons. A press sets the platform's
// quality level to the button's; every button compares its level with the platform's each
// frame, so all of them stay in step whoever changed the level. It stores nothing.

#include <string>
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

enum class graphicsLevel { Low = 0, Medium = 1, High = 2 };

class KT_GraphicsLevel : public Component {
 public:
  graphicsLevel _graphicsLevel = graphicsLevel::Low;
  Ref<Button> button;
  Ref<Image> image;
  std::string _0iMAGE;  // sprite when this level is not the current one
  std::string _1iMAGE;  // sprite when it is
  Ref<::Text> Text;
  Color tEXTnROMALcOLOR = Color::White();
  Color tEXTsELCOLOR = Color::White();
  int lastQualityLevel = -1;

  void Awake() override;
  void Start() override { UpdateGraphicsState(); }
  void Update() override;
  void OnClick();
  void UpdateGraphicsState();

  static void describe(TypeBuilder<KT_GraphicsLevel>& t);
};
