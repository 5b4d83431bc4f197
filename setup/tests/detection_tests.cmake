# filled in as the tests arrive
