/*
 * Binds Tesseract's C functions by name at run time and uses one engine to read label pictures as
 * single lines of text. The constructor opens the library, looks up the functions, starts the
 * engine and limits it to the characters of scale labels; it either completes or throws with the
 * reason in the message. Read then reuses that engine, so the settings made at construction hold
 * for each picture.
 */
#include "view/label_ocr.h"

#include <dlfcn.h>

#include <memory>

#include <tesseract/capi.h>

#include "model/extended.h"

namespace qex::view {

struct LabelOcr::Api {
    void* library = nullptr;
    TessBaseAPI* handle = nullptr;
    decltype(&TessBaseAPICreate) create = nullptr;
    decltype(&TessBaseAPIDelete) destroy = nullptr;
    decltype(&TessBaseAPIInit2) init = nullptr;
    decltype(&TessBaseAPISetVariable) setVariable = nullptr;
    decltype(&TessBaseAPISetPageSegMode) setPageSegMode = nullptr;
    decltype(&TessBaseAPISetImage) setImage = nullptr;
    decltype(&TessBaseAPISetSourceResolution) setResolution = nullptr;
    decltype(&TessBaseAPIGetUTF8Text) text = nullptr;
    decltype(&TessDeleteText) deleteText = nullptr;
    decltype(&TessBaseAPIEnd) end = nullptr;

    // The engine goes before dlclose, because end and destroy point into the library. A
    // constructor that throws leaves handle null, so at most the library is closed then.
    ~Api() {
        if (handle) {
            end(handle);
            destroy(handle);
        }
        if (library) dlclose(library);
    }
};

namespace {

template <typename F>
bool Resolve(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

} // namespace

LabelOcr::LabelOcr(const MessageTable& messages) {
    auto api = std::make_unique<Api>();
    const auto fail = [&](const std::string& reason) { return Error(WithValues(messages[MsgOcrMissing], {reason})); };
    api->library = dlopen("libtesseract.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!api->library) throw fail(dlerror());
    if (!Resolve(api->library, "TessBaseAPICreate", api->create) ||
        !Resolve(api->library, "TessBaseAPIDelete", api->destroy) ||
        !Resolve(api->library, "TessBaseAPIInit2", api->init) ||
        !Resolve(api->library, "TessBaseAPISetVariable", api->setVariable) ||
        !Resolve(api->library, "TessBaseAPISetPageSegMode", api->setPageSegMode) ||
        !Resolve(api->library, "TessBaseAPISetImage", api->setImage) ||
        !Resolve(api->library, "TessBaseAPISetSourceResolution", api->setResolution) ||
        !Resolve(api->library, "TessBaseAPIGetUTF8Text", api->text) ||
        !Resolve(api->library, "TessDeleteText", api->deleteText) || !Resolve(api->library, "TessBaseAPIEnd", api->end))
        throw fail(dlerror());
    TessBaseAPI* handle = api->create();
    // Init returns 0 on success; the null path leaves the search for the language data to
    // Tesseract. A failed handle is destroyed here, since api->handle is not set yet and ~Api
    // would not see it.
    if (api->init(handle, nullptr, "eng", tesseract::OEM_DEFAULT) != 0) {
        api->destroy(handle);
        throw fail("no English data (eng.traineddata)");
    }
    api->handle = handle;
    api->setVariable(handle, "tessedit_char_whitelist", "0123456789.,-kmKM ");
    api->setVariable(handle, "debug_file", "/dev/null");
    api->setPageSegMode(handle, tesseract::PSM_SINGLE_LINE);
    api_ = api.release();
}

LabelOcr::~LabelOcr() { delete api_; }

std::string LabelOcr::Read(const QImage& label) {
    const QImage grey = label.convertToFormat(QImage::Format_Grayscale8);
    // The grey copy has one byte per pixel, but Qt pads each row to a multiple of 4 bytes (30
    // pixels take 32), so the row length is passed apart from the width.
    api_->setImage(api_->handle, grey.constBits(), grey.width(), grey.height(), 1,
                   static_cast<int>(grey.bytesPerLine()));
    api_->setResolution(api_->handle, 300);
    char* text = api_->text(api_->handle);
    if (!text) return {};
    std::string result(text);
    // The library allocated the text, so its own function frees it, after the copy into result.
    api_->deleteText(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
    return result;
}

} // namespace qex::view
