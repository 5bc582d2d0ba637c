// mutool run layout.js FILE first|all
// Lays the document out at the size of a phone and loads its first page, or counts every page.
var file = scriptArgs[0];
var extent = scriptArgs[1];
var document = new Document(file);
document.layout(375, 667, 18);
if (extent === "all")
    print(document.countPages());
else
    print(document.loadPage(0).bound());
