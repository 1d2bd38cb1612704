// A full disk without root: work runs in a child process whose files may not grow past a limit,
// with SIGXFSZ ignored, so that a write past it fails (EFBIG) as a write to a full disk does.
#pragma once

#include <QString>
#include <functional>

namespace testing_support {

// The text work returned in the child, or a text starting "child:" when the child did not end
// well. The child shares nothing with the test but the files: it opens its own database.
QString RunWithFileSizeLimit(long bytes, const std::function<QString()>& work);

// The system's text for a write past the limit, as the program reports the cause of a failure.
QString FileTooLargeText();

} // namespace testing_support
