#include "platform/web/PageRecording.h"

#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/DrawingRecorder.h"
#include "platform/web/WebDocumentContainer.h"

#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

namespace {

// A page is recorded with its drawing and its links; once it is left, nothing more is recorded.
TEST(PageRecordingTest, APageLeftIsRecordedNoFurther) {
    litehtml::context context;
    context.load_master_stylesheet(web::kDefaultStyleSheet);
    auto container = std::make_shared<web::WebDocumentContainer>();
    container->setViewportSize({375, 667});
    auto document = litehtml::document::createFromUTF8(
        R"(<body style="margin:0"><a href="/x" style="display:block;height:100px;)"
        R"(background:#eee">链接</a><ul><li>文字</li></ul></body>)",
        container.get(), &context);
    document->render(375);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "shown");
        if (left) {
            container->cancel();
        }
        const web::PageRecording recording(*document, *container);
        EXPECT_EQ(recording.drawing().empty(), left);
        EXPECT_EQ(recording.linkAt({5, 50}) == nullptr, left);
    }
}

} // namespace
