import type { HelpEntry } from '../types';

export const gettingStartedEntries: HelpEntry[] = [
  {
    id: 62,
    category: 'getting-started',
    q: 'What does At a glance on the Home page show?',
    a: "“At a glance” on the Home page counts the day from this computer's records, so it works offline, and refreshes every minute and after each sync. “Today” shows Student attendance (present of those marked, late arrivals, students on roll), Staff attendance (staff signed in) and Events this week. “Fees” shows, for the current term, Collected this term, Collected today, Outstanding fees (over all terms) and the Collection rate. “School” shows Students, Staff, Awaiting approval (staff sign-ups), Open discipline cases, Overdue library books and Open repairs. Click a tile to open the screen behind it.",
  },
  {
    id: 63,
    category: 'getting-started',
    q: 'How do I set up my school for the first time?',
    a: "After you sign up and sign in, the setup wizard opens and walks you through seven steps: Basic Info (name, address, phone, theme colour, logo and banner), Session (education system, current session and term), System Configuration, Attendance Settings, Fees Structure, Profile and Report Preferences. The Session step creates your classes, each with a first section, from the education system you choose. Each step is saved to the school's server, so the wizard needs a connection; if you stop part-way, it opens again at the first unfinished step. When the last step is saved, TVH says “Your school is set up.” and takes you to Home (or asks you to sign in first). You can change these later in Settings, and the session and terms under Academic Sessions.",
  },
  {
    id: 64,
    category: 'getting-started',
    q: "What's a session and how do terms fit into it?",
    a: "A session is one academic year, shown as its start year and the next, for example 2025/2026. It is divided into up to three terms, each with its start and end dates, its holidays and breaks, and its CASS components: the continuous-assessment parts of a subject's term score, whose percentages must add up to 100. One session is active at a time and it has one current term, which the rest of TVH uses as “this term”. You manage them under Academic Sessions, a tile on the Home page under Teaching & Learning; that screen needs a connection.",
  },
  {
    id: 65,
    category: 'getting-started',
    q: 'How do I create a new class or class section?',
    a: 'Your classes come from the education system chosen when the school was set up, each with a first section, so TVH has no button for adding a new class level. Sections are added on the Classes page: open Classes from the Home page (Teaching & Learning), click “Add section” on the class, type the section name (for example B) and click “Add”. On a section you can also rename it, choose its class teacher or remove it. These changes go straight to the server, so they need a connection.',
  },
  {
    id: 66,
    category: 'getting-started',
    q: 'Where do I add subjects and assign them to classes?',
    a: 'Open Subjects from the Home page (Teaching & Learning). Click “New subject”, give it a name, a category and a type, and click “Create subject”. Open a subject and click “Assign a teacher”: choose the teacher, tick the classes they teach it in and click “Add”; “Edit classes” and “Remove” change an assignment later. Subjects and assignments can be saved offline too: they are kept on this computer and sent when you are back online.',
  },
  {
    id: 67,
    category: 'getting-started',
    q: 'How do I start a new academic year?',
    a: 'A new academic year is a new session: create it under Academic Sessions, check its terms, then make it the active session, and TVH uses its current term as “this term” everywhere. Academic Sessions needs a connection.',
    steps: [
      'Open Academic Sessions from the Home page (Teaching & Learning) and click “+ New Session”.',
      'Enter the “Academic Year (Start Year)” and a description; click “Change” only if the new year uses a different education system. Click “Create Session”.',
      "On the new session's card, set each term's Start Date, End Date, holidays and CASS components (totalling 100%) and click “Save Term”.",
      'Click “Set as Active Session”, choose the term under “Current Term” and click “Save Session”.',
    ],
  },
  {
    id: 68,
    category: 'getting-started',
    q: 'I made the wrong session current. Can I switch back?',
    a: "Yes. Open Academic Sessions, click “Set as Active Session” on the session you meant and click “Save Session”; the other session becomes inactive. When you go back to an earlier year, TVH says so (for example “Switched back to the 2024 session.”) and tells you that any promotion of classes made when the later year started has been undone; the school's server does the undoing. To change only the term, choose it under “Current Term” (or click “Set as Current Term” on the term) and click “Save Session”. This needs a connection.",
  },
  {
    id: 69,
    category: 'getting-started',
    q: "Why can't I delete a term or a session?",
    a: "Deleting is done on the school's server, so Academic Sessions needs a connection, and the server may refuse: the message then says why. The active session cannot be deleted; make another session active first. A delete asks “Delete Session?” (or “Delete Term?”) with “This action can't be reversed”, because the session's terms and their CASS components go with it. If you only meant to change which session or term is current, change that instead of deleting.",
  },
  {
    id: 70,
    category: 'getting-started',
    q: 'What is the Control Room?',
    a: "The Control Room is the leadership's list of what needs attention today. The school's server checks your records and keeps one item for each thing it finds, such as a register not taken, a lesson without a teacher, an approval waiting, a late report or an open repair. Each item has an owner, a deadline and a path of who is told next if it is not dealt with. Open it from the Control Room panel on the Home page (“Open Control Room” or “See all … open”). It needs a connection, and it can be switched on or off in Settings → Control Room.",
  },
  {
    id: 71,
    category: 'getting-started',
    q: 'How do I deal with an item in the Control Room?',
    a: 'Each open item stays in the Control Room until it is fixed or closed. Some close by themselves once the problem is put right on its own screen; the others you mark done yourself.',
    steps: [
      'While online, open the Control Room from the Control Room panel on the Home page.',
      'Under “Needs attention”, click “Open” to go to the screen where the item is put right, or “Details” to see its owner, deadline and history.',
      'In Details, click “Change” to give it another owner, set a new deadline and click “Save deadline”, or write a note and click “Add note” or “Mark in progress”.',
      'When it is dealt with, click “Mark done”. To close it unfixed, write the reason in the note box and click “Close without fixing”.',
      'For a lesson without a teacher, click “Assign cover”; for a cover plan, click “Check plan”.',
    ],
  },
];
