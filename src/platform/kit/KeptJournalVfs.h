#pragma once
// The name of the SQLite file system the data source opens company databases through: the
// platform's own, except that a rollback journal already beside its database is opened as the
// existing file it is. SQLite syncs a journal's folder whenever it opens the journal allowing
// its creation, for the journal's name to last; a journal kept between transactions (journal
// mode persist) already lasts, so each commit would sync the folder for nothing. A missing
// journal is created as before, its folder synced. Registered on the first call.
const char* KeptJournalVfs();
