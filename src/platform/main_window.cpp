#include <cstdio>
int main()
{
    std::fputs("xword11: the window backend is not built yet\n", stderr);
    return 1;
}
