# Installation of the program and what it ships beside it (examples, help, desktop integration).
