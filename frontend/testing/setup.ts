// Unit tests run against a real in-memory IndexedDB, so the database code under test
// is the same code the web view runs.
import 'fake-indexeddb/auto';
