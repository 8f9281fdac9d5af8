import type { HelpEntry } from '../types';

export const scheduleEntries: HelpEntry[] = [
  {
    id: 66,
    category: 'schedule',
    q: 'Where do I see my lessons for the day?',
    a: "Your “Dashboard” shows “Today's Schedule”, and “My Schedule” in the sidebar shows “Today's Classes” with a “Check in” button for each lesson, “Your Week” from Monday to Friday, your attendance for lessons this term and your workload. Lessons come from your classes' approved timetables. Offline, My Schedule shows the schedule from the last time you were online; on a weekend or holiday it says there are no classes today.",
  },
  {
    id: 67,
    category: 'schedule',
    q: 'How do I check in to a lesson?',
    a: "Open “My Schedule” in the sidebar and click “Check in” on the lesson under “Today's Classes”; it then shows “✓ Checked in”. Checking in needs an internet connection. Your school decides what proof a check-in needs (for example your phone on the school grounds, the classroom's code or a class rep's confirmation), so you may be asked to check in from the staff phone app instead. If the lesson “isn't set up for today yet”, try again in a moment.",
  },
  {
    id: 68,
    category: 'schedule',
    q: 'I missed a check-in but I did teach the lesson. What do I do?',
    a: "A lesson with no check-in in time is marked missed by the school's server. This application has no form for excusing it: send an excuse request for the lesson from the staff phone app, or tell your school administrator. The administrator, or staff who look after attendance, then excuse it or decline it under “Accountability”, and your attendance for lessons on “My Schedule” follows their decision.",
  },
  {
    id: 69,
    category: 'schedule',
    q: "I changed my phone and can't check in. Why?",
    a: 'Each member of staff checks in from one registered phone, so nobody can check in for a colleague. A check-in from a different phone is refused and shown to your school administrator as a new phone. Ask your administrator to approve your new phone; after that you can check in from it.',
  },
  {
    id: 70,
    category: 'schedule',
    q: "How do I do a duty I've been given?",
    a: "Open “Duties” in the sidebar (it needs an internet connection) to see the duties your administrator gave you, with their times and status. Do the duty at its place and time; the proof it asks for (being on the grounds, a scanned post code, a photo or a supervisor's confirmation) is collected by the staff phone app. Then click “Report”, add notes on how it went if you like, and click “Mark Complete”, or “Mark Missed” if you couldn't do it.",
  },
  {
    id: 71,
    category: 'schedule',
    q: 'I have been asked to cover a lesson. What do I do?',
    a: "When a lesson is given to you to cover, you get the notification “Please cover a lesson” under the bell at the top, naming the subject, class, period and day and any note from whoever planned it (for example where to continue from). Go to that class at that time and teach the lesson. If you can't, tell your school administrator at once so they can choose someone else.",
  },
];
