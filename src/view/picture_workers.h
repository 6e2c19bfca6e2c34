// The end of Qt's picture workers before the process exits.
#pragma once

namespace qex::view {

// Qt converts and scales large pictures on its global thread pool, whose detached threads are still
// ending for a moment after the application object is gone. The leak checker of a sanitizer build
// stops every thread at exit and crashes on one that is ending, so a process that drew or read
// pictures calls this last: the pool is emptied and the call returns once the process runs on its
// own thread again (or after a second, should a thread of someone else's stay).
void EndPictureWorkers();

} // namespace qex::view
