import type { HelpEntry } from '../types';

export const settingsEntries: HelpEntry[] = [
  {
    id: 131,
    category: 'settings',
    q: "Where do I update my school's profile, branding, and address?",
    a: "Click Settings at the top of the window and use the sections “School Profile”, “Address” and “Branding” at the top; the side list jumps to each one. Click “Edit”, change the school name and phone, the address, or the theme colour, logo, banner and stamp, then click “Save”. The school's e-mail and unique ID are shown but cannot be changed here. Text changes save offline too and sync when you are back online; pictures need a connection to upload.",
  },
  {
    id: 132,
    category: 'settings',
    q: "How do I add the school's signature?",
    a: "The school's authorised signature is printed on report cards and student ID cards. It is kept on the server, so adding or changing it needs a connection.",
    steps: [
      'Open Settings and go to the “Signature” section.',
      'Click “Draw signature” and sign inside the box with your mouse, pen or finger, then click “Use this signature”.',
      'Or click “Upload a photo” and choose a photo of the signature in dark ink on plain white paper; the background is removed for you.',
      'To change it later, draw or upload a new one; “Remove” takes it away.',
    ],
  },
  {
    id: 133,
    category: 'settings',
    q: 'How do I change the fees structure?',
    a: "Each term's fees are set in “Finance & Fees” in the sidebar, on the Fees tab: list the fees every student owes, give a class its own fees if it pays something different, set a due date and click “Save and apply to students” to write each student's bill (“Save only” keeps it without applying). Students whose fees you adjusted by hand keep their own fees. The “Fees Structure” section in Settings only holds the fee types and the starting amounts for the school's first term.",
  },
  {
    id: 134,
    category: 'settings',
    q: 'What does Security & Privacy control?',
    a: "The school's sign-in rules: “Minimum password length” (6 to 32 characters), “Require a special character”, “Require two-factor authentication”, “Session timeout” (minutes of inactivity before sign-out), “Max login attempts” and “Lockout duration”, and “Audit log retention” (days activity logs are kept). Click “Save” to apply them; the school's server enforces them. The section also holds “Change Password” for your own account. Separately, this application locks itself after 15 minutes without activity and asks for your password again.",
  },
  {
    id: 135,
    category: 'settings',
    q: 'How do I enable API access or regenerate my API key?',
    a: 'Open Settings and go to “Integration & API”. Turn on “Enable API access” and click “Save”. Click “Regenerate key” (you must be online) and copy the key at once with “Copy key”: it is shown only this once, and afterwards only its end is shown. Regenerating makes the old key stop working straight away. Treat the key like a password. The same section has the “Webhook URL” and the “Allowed Origins” your own website needs, and saving this section needs a connection.',
  },
  {
    id: 136,
    category: 'settings',
    q: 'Is my data encrypted?',
    a: "Yes. The copy of the school's data on this computer is kept in a local database whose sensitive records are encrypted with a key made from your password; the key is held only while you are signed in and is dropped when the app locks after 15 minutes without activity. Data travels to the school's server over an encrypted connection. Backups you export are encrypted with your passphrase, and the automatic rotating backups with a key kept on this computer only. Only the CSV export (“Export data”) is not encrypted, so keep those files somewhere safe.",
  },
  {
    id: 137,
    category: 'settings',
    q: 'How do I submit feedback or report a bug?',
    a: 'Open Settings and go to “Feedback & Suggestions”: choose the Category (“General feedback”, “Feature request” or “Bug report”), type a subject and a message and click “Submit”. For help with a problem, use “Support & Help” and click “Send to support”, or “Still need help?” on this page. Both need a connection. Your entries are listed under “Your submissions” and “Your support requests” with their status.',
  },
  {
    id: 138,
    category: 'settings',
    q: 'How do I back up and restore our data?',
    a: 'Open Settings and go to “Backup & Restore”. Rotating backups run by themselves at most once a day while the app is open, keeping the 5 most recent snapshots on this computer; “Run a rotating backup now” makes one at once. A portable backup is an encrypted .tarvenbackup file you can restore on any computer. Restoring replaces the data on this computer entirely and the app reloads.',
    steps: [
      'To export a portable backup, type a passphrase of at least 8 characters twice and click “Export backup”, then choose where to save it.',
      'Keep the passphrase safe: the backup cannot be opened without it.',
      'To restore a portable backup, type its passphrase and click “Choose backup file & restore”, then choose the file and confirm.',
      'To restore a rotating backup, click “Restore” beside it under “Retrieve rotating backups” and confirm.',
      'To keep rotating backups elsewhere, tick them and click “Download selected”; they can only be restored on this computer.',
    ],
  },
  {
    id: 139,
    category: 'settings',
    q: 'Who receives an announcement?',
    a: 'Everyone in the school: students, staff and parents read announcements in their own apps while an announcement is active and has not expired. Open the “Announcement” tile on the Home page and click “+ New Announcement” to write one, with its priority, an expiry date and “Active (visible to students and staff)”. You can also tick “Ask parents to confirm they have read it”, and “Who has seen it” then shows which parents opened and confirmed it. Announcements are saved offline and synced when you are back online.',
  },
  {
    id: 140,
    category: 'settings',
    q: 'What is TVH Social?',
    a: "TVH Social, in the sidebar, is where the school publishes its occasions, such as sports days, graduations, quiz competitions and cultural events, as posts that parents, students and staff follow in their own apps. Click “+ New Post”, give it a title, description, type, dates, location and cover photo, and publish it; while the occasion runs you add photo updates. A post marked “Public” is also visible to other schools' communities. A sports meet keeps its own post. TVH Social needs a connection.",
  },
  {
    id: 141,
    category: 'settings',
    q: 'How do Control Room deadlines and escalation work?',
    a: "Open Settings and go to “Control Room”. With “Show the Control Room on the home page and track items” on, the school's server checks the records and opens an item for each problem it finds, with an owner and a deadline. For each kind of item you can switch it on or off and set the deadline and two waits: when the deadline passes the owner is told, after the first wait the next person in line is told, and after the second wait you are. Click “Save times” to keep your changes. In the Control Room, “Details” on an item shows its escalation path and lets you change its owner or deadline. These settings need a connection.",
  },
  {
    id: 142,
    category: 'settings',
    q: 'How do I plan cover for a teacher who will be away?',
    a: "Cover is planned for one day at a time, on the day itself, from the staff register. The plan proposes a free teacher for each of the teacher's lessons that day, following the cover rules in Settings → Control Room. It needs a connection.",
    steps: [
      'Open the “Staff Attendance” tile on the Home page.',
      'Mark the teacher Absent, Excused or On leave.',
      'Click “Plan cover” on their row.',
      'Check the proposed cover teacher for each lesson; choose another, or “Leave without cover”, and add a note if needed.',
      'Click “Accept plan”. The cover teachers are told; “Cancel plan” takes the covers back.',
    ],
  },
  {
    id: 143,
    category: 'settings',
    q: 'What are the cover rules?',
    a: "The limits used when cover teachers are suggested for an absent teacher's lessons: “Most covers for one teacher in a day”, “Most covers for one teacher in a week”, “Free periods each teacher keeps in a day”, and whether “Teachers who don't teach the subject may cover it”. A teacher past a limit is still offered, last and marked, and can still be chosen, and nobody is given two lessons at the same time. Set them at the bottom of Settings → Control Room and click “Save cover rules”.",
  },
];
