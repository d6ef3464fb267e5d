#include "Forms.h"

// The handles are set in main() as the windows are created; a test sets the
// ones it builds.
TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm4* Form4 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm8* Form8 = nullptr;
TForm9* Form9 = nullptr;
TForm10* Form10 = nullptr;
TForm11* Form11 = nullptr;
TForm12* Form12 = nullptr;
TMoveList* MoveList = nullptr;
TCapture* Capture = nullptr;
