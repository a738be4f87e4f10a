#pragma once
// Window layouts give sizes in twips (1/1440 inch). The screen is taken at
// 96 dots per inch: 15 twips a pixel. A size above 0 never shrinks to 0 pixels,
// so a column of width 1 stays visible and only width 0 hides it.

namespace vv::ui {

constexpr int twipsToPixels(int twips) { return twips <= 0 ? 0 : (twips + 14) / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels <= 0 ? 0 : pixels * 15; }

} // namespace vv::ui
