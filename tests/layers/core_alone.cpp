// Linked with every object of the core and nothing but Qt Core and Qt Gui: the build fails
// here when the core comes to need a library of a higher layer.
int main()
{
    return 0;
}
