// Links every object of the core library without the widget modules.
int main()
{
    return 0;
}
