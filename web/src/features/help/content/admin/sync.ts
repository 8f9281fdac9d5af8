import type { HelpEntry } from '../types';

export const syncEntries: HelpEntry[] = [
  {
    id: 47,
    category: 'sync',
    q: 'What is School Continuity Mode?',
    a: 'School Continuity is where you run an emergency such as a power cut, no internet, a staff shortage or a broken device. Open “Continuity (emergencies)” in the sidebar: the School Continuity page shows what is “Going on now” and the “History” of closed incidents. Each incident has a checklist for its kind, split into “During the incident” and “Recovery”, a list of the classes, staff and devices affected, and a log. On your computer it works without a connection: changes are kept here and sent when you are back online.',
    steps: [
      'Open “Continuity (emergencies)” in the sidebar and click “Start an incident”.',
      'Under “What is happening?” tick every kind that applies (No internet, Power cut, Staff shortage, Device problem, Other); each adds its own checklist. Add a title, the devices affected and a first note if you like.',
      'Tick the checklist items as they are done, use “Add a note” on an item when needed, and write notes, decisions and checks in the log.',
      'When the problem is over, click “Mark over” to start recovery, and work through the “Recovery” items.',
      'Click “Close”, write a summary of what happened and what the school will do differently next time, and click “Close incident”.',
      'Click “PDF record” to save a copy of the incident for your files.',
    ],
  },
  {
    id: 48,
    category: 'sync',
    q: 'Why does TVH offer to start a No internet incident?',
    a: 'When this computer has had no connection for 15 minutes or more, a banner appears above your pages: “No internet for 15 minutes or more.” TVH keeps working on this computer, and the banner offers to start a “No internet” incident so that you follow its checklist (paper registers where needed, telling staff, entering the registers later, checking the Sync Centre) and keep a record. Click “Start an incident” to open the start form with No internet already chosen, or “Not now” to hide the banner until the connection comes back. It is not shown while an incident is already going on.',
  },
  {
    id: 49,
    category: 'sync',
    q: "Who can run a continuity incident, and how do I add my school's own steps?",
    a: 'You, as the administrator, can start, run and close incidents from “Continuity (emergencies)” in the sidebar, also offline. A member of staff can do the same if you tick “Manage Continuity” under Permissions on their staff record: they then find “School Continuity” under the Admin entry of their own sidebar and use it while online. To add your own steps, open Settings at the top of the page, go to “Continuity”, choose the “Kind of incident” and click “Add an item”: choose “When” (During the incident or Recovery), type the item and its order, and save. Changing the checklists needs a connection, and incidents already started keep the list they began with.',
  },
  {
    id: 50,
    category: 'sync',
    q: 'How do I plan cover during a staff shortage incident?',
    a: "Start or open an incident of the kind “Staff shortage”, click “Edit” and tick the staff who are away under “Staff”. While you are online, the incident's “Affected” panel then shows a “Plan cover” button for each absent teacher. It opens that day's cover plan: each of the teacher's lessons has a proposed cover teacher, picked from teachers free at that time; change any of them and click “Accept plan”, and the cover teachers are told. Planning cover needs a connection; the rest of the incident works offline.",
  },
  {
    id: 51,
    category: 'sync',
    q: 'Does the app work without internet access?',
    a: "Yes — Tarven is offline-first. Every module reads and writes to a local encrypted database first, and changes sync automatically whenever you're back online.",
  },
  {
    id: 52,
    category: 'sync',
    q: 'How do I force a manual sync?',
    a: 'Click the sync status at the top of any page to open the Sync Centre, then click “Sync now”. It sends everything waiting and fetches the latest changes; if some parts could not be synced you are told which, and they are tried again automatically. You can also open Settings, go to “Sync & Data” and click “Sync now”, which lists each part with OK or Failed when it finishes. Both need a connection: offline the button is disabled and your changes stay saved on this computer.',
  },
  {
    id: 53,
    category: 'sync',
    q: 'What happens if two people edit the same record while offline?',
    a: "Each computer keeps its own change and sends it when it is back online. If someone else's change to the same record reached the server first, yours is not applied: it waits in the Sync Centre under “Needs you”, marked “Changed elsewhere”. Open it to see each field that differs, with your value and the one on the server; choose “Yours” or “Server's” for each field and click “Keep mine” (or “Keep my choices”), or click “Keep the server's version” to drop your change. If the record was deleted on another computer, it is marked “Deleted elsewhere” and you can click “Restore as a new record”.",
  },
  {
    id: 54,
    category: 'sync',
    q: 'Why was I logged out or locked after being idle?',
    a: "To protect the school's records, TVH locks your data after 15 minutes without activity (no typing, clicking or scrolling). The page is then covered by the unlock form: type your password to carry on where you left off; nothing you saved is lost, and syncing resumes once you unlock. Being sent to the sign-in page with “Your session has expired. Please log in again.” is different: your session with the server has ended, so sign in again; the work saved on this computer is kept.",
  },
  {
    id: 55,
    category: 'sync',
    q: 'A change says “Sync conflict” or failed. What do I do?',
    a: "Click the sync status at the top to open the Sync Centre and look under “Needs you”, where each change says what happened. “Changed elsewhere”: choose field by field what to keep and click “Keep mine” or “Keep the server's version”. “Refused”: the server gives its reason; correct the record and click “Try again”, click “Discard my change”, or use “Copy details” to send them to support. “Deleted elsewhere”: click “Restore as a new record” or discard your change. “Keeps failing”: click “Retry now”. Changes under “Waiting to send” that did not go through are tried again automatically; there is nothing to do for them.",
  },
  {
    id: 56,
    category: 'sync',
    q: 'How do I know my work is safe?',
    a: "Everything you save is written first to the encrypted copy of your school's data on this computer, then sent to the school's server. The sync status at the top tells you where things stand: “All synced” means every change on this computer is on the server, while “waiting to send” or “Offline · … saved here” means your changes are kept here and go as soon as the connection allows. The Sync Centre shows the last full sync, what is waiting and the last backup on this computer. TVH also backs up this computer's data by itself, at most once a day while the app is open, and you can export your own passphrase-protected backup under Settings → Backup & Restore.",
  },
  {
    id: 57,
    category: 'sync',
    q: 'What is the Sync Centre?',
    a: "The Sync Centre is this computer's outbox: open it by clicking the sync status at the top of any page, or the “Sync Centre” tile on Home. Its tabs show what “Needs you” (changes the server refused or someone changed first, with the ways to settle each), what is “Waiting to send”, what was “Sent” in the last 7 days, and what is kept “On this computer” with when each kind of record last synced; “Sync now” sends at once. Most screens work from the copy on this computer, but some need a connection and say so when you are offline, among them Early-Warning Alerts, Sick Bay, the Control Room, School Memory, the Ledger, the School Health Report, Cross-School Benchmarking, Academic Sessions, the curriculum screens, Student Engagement, TVH Social, the School Website editor and most screens staff open from their Admin entry.",
  },
  {
    id: 58,
    category: 'sync',
    q: 'Can I sign in without the internet?',
    a: "Yes, on a computer where you have signed in online before. The start page then shows the offline sign-in form: type your password to open the copy of your school's data kept on this computer. This works for 14 days after the computer last reached the server; after that TVH asks you to connect and sign in online, and your saved work stays on this computer. If the Sync Centre says your login can't be used to send changes, click “Sign in online” once you are connected.",
  },
  {
    id: 59,
    category: 'sync',
    q: 'How do backups work, and how do I restore one?',
    a: "Open Settings at the top of the page and go to “Backup & Restore”. TVH takes a rotating backup of this computer's data by itself, at most once a day while the app is open, and keeps the five latest; they are locked with a key kept on this computer, so they can only be restored here. For a copy you can restore on another computer, use “Export a backup” with a passphrase of at least 8 characters, and keep the passphrase safe: nobody can recover it. To restore, click “Restore” beside a rotating backup, or enter the passphrase and click “Choose backup file & restore”. A copy of what is on the computer now is saved first, and the app reloads when the restore is done.",
  },
  {
    id: 60,
    category: 'sync',
    q: 'How do I get all our data out as spreadsheets?',
    a: 'Open Settings at the top of the page, go to “Backup & Restore” and click “Export data” under “Export data (CSV)”. Every record kept on this computer is saved as spreadsheet files in one zip file (students, classes, staff, attendance, scores, reports, timetables and fees) that open in Excel or any spreadsheet program. It works offline, and you can follow the saving in the downloads tray. Many screens, such as Analytics, also have their own CSV button for just what they show.',
  },
  {
    id: 61,
    category: 'sync',
    q: 'What happens if the app closes while it is sending?',
    a: 'Nothing is lost: every change stays on this computer until the server confirms it. A change that was being sent when the app closed goes back to “Waiting to send” and is sent again the next time you open TVH while online, and a record created here is not made twice on the server. If anything still needs you afterwards, it shows in the Sync Centre under “Needs you”.',
  },
];
