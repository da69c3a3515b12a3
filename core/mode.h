#pragma once
// The driving modes ("SelectedModeIndex" stores one) and the lighting variants of the
// driving scenes.

enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3, OpenWorld = 4 };

enum class DayOrNight { Day = 0, Night = 1, Rainy = 2, Snowy = 3 };
