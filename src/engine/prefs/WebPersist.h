#pragma once

namespace Ink {

/// In the browser the data folder is a memory copy of IndexedDB: Request() starts copying it back
/// after a write (one transaction, so a reload mid-copy keeps the previous state). Nothing elsewhere.
class WebPersist {
public:
    WebPersist() = delete;
    static void Request();
};

}  // namespace Ink
