// Entries whose whole text the catalogues must carry word for word; the page tests search them.
import type { HelpEntry } from './content/types';

export const NUMBERS_Q = "Where can I see the whole school's numbers in one place?";
export const NUMBERS: HelpEntry = {
  id: 27,
  category: 'reports',
  q: NUMBERS_Q,
  a: 'Open Analytics in the sidebar. It has a section for each part of the app: people, attendance, academic performance, exams, assignments, reports, discipline, students at risk, fees and finance, timetables, lesson check-in, lesson notes, staff duties, library, hostel and transport, facilities and maintenance, events and awards. All of those work without a connection. With a connection it also shows gate scans, the Learning Centre, student points, sports, and parents and website.',
  steps: [
    'Choose a Session and a Term at the top. The page opens on the current session and term; pick “All terms” or “All sessions” for a wider view.',
    'Click one of the dark boxes at the top, or a name in the strip under them, to jump to that section.',
    'A box with a small table icon opens the list of records behind the number. You can search the list, click a column heading to sort it, and click a row to open that student, class or item.',
    'A box with a small arrow opens that screen. Each section also has an “Open …” button for its module.',
    "Click Download PDF to save the page as a report. It prints every section's numbers and the first rows of each list.",
    "Click CSV at the top to save every section's numbers as one spreadsheet file. Inside a list, CSV saves that list as you see it, after your search and sorting.",
  ],
};

export const OFFLINE_FIRST_A =
  "Yes — Tarven is offline-first. Every module reads and writes to a local encrypted database first, and changes sync automatically whenever you're back online.";

export const UNSYNCED_Q = 'My change shows as unsynced for a long time — what should I do?';
export const UNSYNCED_A =
  "Click the sync status at the top to open the Sync Centre. Waiting to send says why each change hasn't gone yet and when it will be tried again. Anything the server didn't accept is under Needs you, with the reason.";
