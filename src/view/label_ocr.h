// Reading the text of one small picture of a scale label with Tesseract, loaded at run time so
// that programs that never read labels do not depend on it, and a machine without it gets a
// message instead of failing to start.
#pragma once

#include <string>

#include <QImage>

#include "model/messages.h"

namespace qex::view {

class LabelOcr {
public:
    // Loads libtesseract.so.5 and its English data. Raises qex::Error (MsgOcrMissing) when either
    // is missing.
    explicit LabelOcr(const MessageTable& messages);
    ~LabelOcr();
    LabelOcr(const LabelOcr&) = delete;
    LabelOcr& operator=(const LabelOcr&) = delete;

    // The digits, separators, minus signs and unit letters read in label (dark text on light),
    // as one line; "" when nothing was read.
    std::string Read(const QImage& label);

private:
    struct Api;
    Api* api_ = nullptr;
};

} // namespace qex::view
