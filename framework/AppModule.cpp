#include "AfxWin.h"

// The program's entry point hands over to the framework at once: the
// command line and show state are read from the process by AfxWinMain.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    return AfxWinMain(hInstance);
}
