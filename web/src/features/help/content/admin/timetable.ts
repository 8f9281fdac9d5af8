import type { HelpEntry } from '../types';

export const timetableEntries: HelpEntry[] = [
  {
    id: 144,
    category: 'timetable',
    q: 'How does a class timetable get built and approved?',
    a: "A class timetable is filled in on the school's periods by the class teacher (or by you) and approved by you. Once approved, its lessons go on each teacher's schedule, where teachers check in to them. A draft can be saved offline; submitting and approving need a connection.",
    steps: [
      'Open Timetables from the Home page (Teaching & Learning) and set the week of periods on Fixed Periods for each category, then click Save Category or Save All.',
      'Make sure each subject of the class has a teacher (Subjects on the Home page), and set any limits under Teacher Availability and Shared Facilities.',
      'The class teacher opens Class in their sidebar and then Time Table; you can open Classes on the Home page, pick the class and choose Time Table.',
      'Click a period, choose Lecture or Custom, the subject, the teacher and a facility if needed, then Apply. Click Save draft, then Submit for approval.',
      'Open Timetables and choose Validate Timetables. With Status on Pending review, click View timetable on a card, then Approve and Confirm approval (or Approve all pending).',
      'If approval is refused because a teacher is booked by two classes, open Staff, then Timetable Conflicts under Teachers, and click Keep this one on the booking to keep.',
    ],
  },
  {
    id: 145,
    category: 'timetable',
    q: "I changed the school's periods. What happens to class timetables already built?",
    a: 'Class timetables keep their lessons either way: a lesson is only removed when its period is removed or becomes a fixed period. What happens next depends on When I save changes on Fixed Periods: Update class timetables straight away applies the new periods at once, while Ask each class teacher to accept them (the default) leaves each timetable marked Period changes waiting until it is accepted. Saving periods needs a connection.',
    steps: [
      'Before saving on Timetables → Fixed Periods, choose under When I save changes: Update class timetables straight away, or Ask each class teacher to accept them.',
      'Click Save Category (or Save All). The message says whether the timetables were updated or the class teachers were asked.',
      "When the class teachers were asked, each sees “The school's periods have changed” with the list of changes on the class Time Table tab, and clicks Accept changes.",
      'To apply the changes yourself, open Validate Timetables, set Sync state to Period changes waiting, click Show changes on a card and then Apply to this timetable.',
      'If a lesson now clashes with another class, the timetable goes back to pending: the class teacher changes those lessons and submits it again.',
    ],
  },
  {
    id: 146,
    category: 'timetable',
    q: 'How do I see which timetables still have period changes waiting?',
    a: "Open Timetables from the Home page, choose Validate Timetables, set Status to All timetables and Sync state to Period changes waiting. Each card listed carries the pill Period changes waiting; Show changes lists exactly what differs, beside the school's current periods, and Apply to this timetable applies them for the class teacher. This page reads the school's server, so it needs a connection.",
  },
  {
    id: 147,
    category: 'timetable',
    q: 'Who is told when a timetable changes?',
    a: "Class timetable changes are shown to the class teacher, who acts on them. When you change the school's periods and ask class teachers to accept them, they see “The school's periods have changed” on their class Time Table tab; when a clash is settled in Timetable Conflicts, the class teacher of the timetable that loses is told to pick someone else; and when a teacher's available times change or a teacher is removed from the staff, the class teachers of the lessons concerned are told. Once you approve a timetable, its lessons appear on each teacher's My Schedule. The class teacher sees on the Time Table tab whether the timetable was approved or disapproved, but the comment box on a card in Validate Timetables is not sent to them, so tell them yourself why.",
  },
  {
    id: 148,
    category: 'timetable',
    q: 'How do I make teachers prove they were in class?',
    a: "Click Settings at the top of the window and go to Teacher Attendance. Tick what a teacher must prove to check in: On the school grounds, from their own phone; Scan the printed classroom code; Scan the code on a classroom screen; Class rep confirms. With more than one proof, choose whether all of them are needed or any one is enough, set the Grace period (minutes) and Check-in opens (minutes before), and click Save teacher attendance settings. With nothing ticked, teachers check in with one tap and you see those check-ins as self-reported; this card works on the school's server, so it needs a connection.",
  },
  {
    id: 149,
    category: 'timetable',
    q: 'How do I set up class reps, printed codes and classroom screens?',
    a: 'Open Classes from the Home page, pick the class and choose its Lesson Check-in tab, which needs a connection. Under Class reps tick up to three students you trust and click Save class reps; they confirm in the student app whether each teacher came. Under Classroom code click Print (or Save image) and put the code on the classroom wall; under Classroom screens click Set up a screen, then Copy link and open that page on a PC, tablet or TV left in the room, which shows a code that changes every 30 seconds. Which of these teachers must use is chosen in Settings → Teacher Attendance, where Replace all printed classroom codes makes new codes if a photo of one has been shared.',
  },
  {
    id: 150,
    category: 'timetable',
    q: 'What happens when a teacher misses a lesson?',
    a: "Every lesson of an approved timetable goes on its teacher's schedule; a lesson with no check-in by the end of the grace period set in Settings → Teacher Attendance is marked missed, and you are told. Open Staff and choose Accountability (it needs a connection): the Today tab lists missed lessons under Needs attention, and the Excuses tab shows teachers' excuse requests, which you settle with Excuse it or Decline. A lesson left without a teacher also appears in the Control Room (Open Control Room on the Home page), where Assign cover offers the teachers free at that time. The Report tab sums up each person's lessons, missed lessons and flags over a period.",
  },
  {
    id: 151,
    category: 'timetable',
    q: "A teacher got a new phone and can't check in. Why?",
    a: 'When your school requires On the school grounds, from their own phone, each teacher checks in from one registered phone, so nobody can check in for a colleague, and a check-in from any other phone is refused. Open Staff, choose Accountability and then the Phones tab (it needs a connection): the teacher is listed with “Tried a new phone” and the time. Click Approve new phone if you know it is theirs, or Clear phone so that their next check-in registers the phone they use.',
  },
  {
    id: 152,
    category: 'timetable',
    q: 'Lesson times or reminders look an hour out. What do I check?',
    a: 'First click Settings at the top of the window, go to Teacher Attendance and check School time zone: lesson and duty times are read in this time zone, so a wrong zone moves every lesson and reminder. Then check the period times on Timetables → Fixed Periods, where each time carries AM or PM, and the date, time and time zone set on the computer itself. Changing the time zone needs a connection; save it with Save teacher attendance settings.',
  },
  {
    id: 153,
    category: 'timetable',
    q: 'How do I see the school calendar?',
    a: "Click Event under Create New on the Home page to open the Event Manager, then choose Calendar. It shows the month with events drawn as bars and holidays and breaks shaded; hover over an event for its details, click it to open it, or click a day to see its events or add one. The calendar reads the events saved on this computer, so it works without a connection; while you are online, the Home page's Coming up (next 2 weeks) panel also shows the next events and exam papers.",
  },
  {
    id: 154,
    category: 'timetable',
    q: 'How do I download or print the school calendar?',
    a: 'Open the Calendar and click Download to save the calendar as a PDF laid out a month to a page, as a table PDF with one row per event, or as a CSV file that opens in Excel. The file is made on this computer, so this works offline; to print, open the saved PDF and print it from your PDF viewer.',
    steps: [
      'Click Event on the Home page to open the Event Manager and choose Calendar.',
      'If you only want some events, set the search, category or type filters first. Then click Download.',
      'Under Period choose the month shown, the whole year, a Term (with its Session), or Choose dates with From and To.',
      'Keep Only the events that match the filters ticked to leave out the events the filters hide, or untick it to include every event.',
      'Under Format choose Calendar (PDF), Table (PDF) or Table (CSV, opens in Excel). A calendar PDF can cover up to 24 months.',
      'Click Download and choose where to save the file. Open the PDF and print it from there.',
    ],
  },
];
