// A picture named on the command line (trace's PICTURE, render's --overlay). A path is bytes:
// Qt's file names are UTF-8 text, which a name with another byte does not survive, so the file
// is opened by its bytes and handed to Qt under a name that stands for the open file.
#pragma once

#include <string>

#include <QImage>
#include <QString>

namespace qex::cli {

class PictureFile {
public:
    // Raises "Cannot read the picture '<path>': <reason>" when path names no readable file
    // (none, a folder, a device, no permission).
    explicit PictureFile(std::string path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The picture; raises what LoadOverlayPicture raises, naming path.
    QImage Load() const;
    // A name under which Qt opens this very file while the object lives.
    QString QtPath() const;

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace qex::cli
