#pragma once
// The drawing works on the job document's picture model (document/picture.h): its items and painter
// are known here by the drawing's own names.

#include "document/picture.h"

namespace dorvik::graphic {

using document::BorderStyle;
using document::captionPartShown;
using document::DrawMode;
using document::fittedPixelSize;
using document::PictureImage;
using document::PictureLabel;
using document::PictureLine;
using document::PictureModel;
using document::SurfaceSegment;
using dorvik::kTwipsPerInch;
using dorvik::kTwipsPerPixel;
using dorvik::pixelsToTwips;
using dorvik::twipsToPixels;

} // namespace dorvik::graphic
