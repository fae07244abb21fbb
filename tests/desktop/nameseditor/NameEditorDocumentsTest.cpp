// Filled in with the documents.
