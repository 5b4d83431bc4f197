# filled in as the code arrives
