import type { HelpEntry } from '../types';

export const offlineEntries: HelpEntry[] = [
  {
    id: 9,
    category: 'offline',
    q: 'What is a continuity incident?',
    a: "A continuity incident is the school's record of a day when something stops it working normally: a power cut, no internet, a staff shortage, a broken device or anything else. School leaders start one, work through its checklist while it lasts and for recovery afterwards, keep a log of notes and decisions, and close it with a summary. If your administrator has made you responsible for this, you find “School Continuity” under “Admin” in your sidebar, where you can follow the incidents going on now and read closed ones; on your computer it needs an internet connection. You may also be sent to an incident from “Assigned to you” on your home page.",
  },
  {
    id: 10,
    category: 'offline',
    q: 'Does the app work without internet access?',
    a: "Mostly, yes. What you save is kept on this computer first and sent to the school's server when you are back online, so you can keep writing lesson notes, schemes of work, key points, summaries and assignments and look at your class, timetable and schedule without a connection. Some screens work only online and say so with a banner at the top, such as “My Analytics”, “Duties”, “School Memory”, “Teaching Quality”, “Learning Centre”, “Interhouse Sports”, CASS scores and the “Admin” screens. See “What can I see offline?” for the full list.",
  },
  {
    id: 11,
    category: 'offline',
    q: 'How do I force a manual sync?',
    a: 'Click the sync status at the top of any screen to open the Sync Centre and click “Sync now”; it also retries changes that did not go through. You can do the same from “Settings” → “Sync & Data” with its “Sync now” button, which then lists each kind of record as “OK” or “Failed”. Both buttons need an internet connection. You rarely need them: changes are sent a few seconds after you save while you are online, and everything is synced again when you reconnect or unlock.',
  },
  {
    id: 12,
    category: 'offline',
    q: 'What does the offline badge mean?',
    a: "It means this computer has no connection to the school's server right now. The sync status at the top then reads “Offline · all work saved here”, or “Offline · 3 changes saved here” when you have saved changes that haven't been sent yet; they go to the server by themselves when you reconnect. Screens that work from the copy on this computer carry on, and some show a small “Offline” badge beside their title. A screen that needs the server shows the banner “You're offline. This screen needs a connection to load and save.” instead.",
  },
  {
    id: 13,
    category: 'offline',
    q: 'My change shows as unsynced for a long time — what should I do?',
    a: "Click the sync status at the top to open the Sync Centre. Waiting to send says why each change hasn't gone yet and when it will be tried again. Anything the server didn't accept is under Needs you, with the reason.",
  },
  {
    id: 14,
    category: 'offline',
    q: 'A change says “Sync conflict” or failed. What do I do?',
    a: "Open the Sync Centre by clicking the sync status at the top and go to “Needs you”; click the change to see what happened. “Changed elsewhere” means someone changed the same record first: for each field that differs choose “Yours” or “Server's”, then click “Keep mine” (or “Keep my choices”), or “Keep the server's version”. “Refused” shows the server's reason: correct it and click “Try again”, or “Discard my change”; “Copy details” copies it for your administrator. “Deleted elsewhere” offers “Restore as a new record”, and “Keeps failing” offers “Retry now”. A week of your scheme of work marked “Conflict — admin review” is settled by your administrator.",
  },
  {
    id: 15,
    category: 'offline',
    q: 'How do I know my work is safe?',
    a: "Everything you save is written to an encrypted database on this computer first, then sent to the school's server. When the sync status at the top reads “All synced” every change on this computer is on the server. The Sync Centre shows what is still “Waiting to send”, what “Needs you”, when the last full sync was, and when this computer last made a backup; the app also keeps its own encrypted backups of your data on this computer. If you sign out while changes are still unsent, you are warned first, because signing out removes this computer's copy.",
  },
  {
    id: 16,
    category: 'offline',
    q: 'Can I sign in without the internet?',
    a: "Yes, on a computer where you have signed in online before and not signed out since. The start page then greets you by name: type your password and click the arrow to open your saved work. This works for 14 days after this computer last reached the school's server; after that you need to connect and sign in online once, and your saved work stays on this computer meanwhile. If the sync status reads “Sign in to sync” once you are back online, sign in online so that your saved work can be sent.",
  },
  {
    id: 17,
    category: 'offline',
    q: 'What can I see offline?',
    a: "Without a connection you can use what is kept on this computer: your Dashboard, Lesson Notes, Scheme of Work (schemes you have opened before), Key Points and Summary, Assignments, your question sets under Questions, your class's Dashboard, Time Table, Students, Attendance and Mid-term Reports, My Schedule as it was when you were last online, Settings, the Sync Centre and Help; what you save there is sent later. These need a connection: Duties, My Analytics, Teaching Quality, School Memory, Learning Centre, Interhouse Sports, Notifications, CASS scores, the Movement Log, signing in and out under Attendance, the class tabs Weekly Reports, Assignments, Personal Development Section and Lesson Check-in, every screen under “Admin”, and also saving a question set, saving a class register, uploading lesson-note files, checking in to lessons, submitting a timetable and AI generation. A screen that needs the server says so in a banner at the top.",
  },
  {
    id: 18,
    category: 'offline',
    q: 'How do backups work on my computer?',
    a: "Open “Settings” at the top and go to “Sync & Data”, then “Backup & Restore”. The app makes a rotating backup by itself at most once a day while it is open and keeps the 5 most recent; they are encrypted with a key kept on this computer, so they can only be restored here, and “Run a rotating backup now” makes one at once. For a copy you can restore on another computer, type a passphrase of at least 8 characters twice and click “Export backup” to save a .tarvenbackup file; there is no way to recover a lost passphrase. Restoring replaces the data on this computer with the backup's, after saving a copy of what is there now.",
  },
  {
    id: 19,
    category: 'offline',
    q: 'How do I get my class data out as spreadsheets?',
    a: "Open “Settings” at the top, go to “Sync & Data” and, under “Backup & Restore”, click “Export data” in “Export data (CSV)”. It saves every record kept on this computer as spreadsheet files in one zip through the downloads tray, and it works offline; the files are not encrypted, so keep them somewhere safe. For one subject's scores, open “CASS”, choose the session, term, subject and class and click “Spreadsheet” (or “PDF” or “Print”). “My Analytics” also has a “CSV” button for your own figures.",
  },
];
