// Shows the data-entry form as a caller of the utility routines would, for
// the end-to-end test of its frame under a window manager: one row of an
// empty text with the option 30, in the style given as the first argument
// (0 when there is none). It ends when the form has been released.
//
//   input_form_driver [STYLE]

#include "app/button_painter.h"
#include "app/button_style.h"
#include "utilities/input_form.h"
#include "app/state.h"
#include "platform/gui/gui.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int style = argc > 1 ? std::atoi(argv[1]) : 0;
    qvkt::setGreysAndChartSettings();
    qvkt::initButtonStyles();
    platform::setButtonPainter(qvkt::OWNBUTTONPAINT);
    qvkt::INPUTREC("Form", {"Name"}, {std::string()}, {qvkt::Number(30)}, std::nullopt, {},
                   std::nullopt, style);
    return 0;
}
