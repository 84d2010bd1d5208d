#include "Application.h"

int main(int argc, char** argv)
{
    return kel::RunEditor(argc, argv);
}
