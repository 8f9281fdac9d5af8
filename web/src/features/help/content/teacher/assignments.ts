import type { HelpEntry } from '../types';

export const assignmentsEntries: HelpEntry[] = [
  {
    id: 34,
    category: 'assignments',
    q: 'How do I publish an assignment so students can see it?',
    a: 'Open “Assignments” in the sidebar. A new assignment can be saved straight away as “Published” under “Save as”; a draft has a “Publish” button on its card and on its own page. If you set “Opens on”, students see it from that time (the card shows 🔒 and the opening time). Offline, the publish is kept on this computer and happens when you reconnect (“Will publish when online”). “Close” stops it taking responses, and “Reopen” lets students submit again.',
  },
  {
    id: 35,
    category: 'assignments',
    q: 'Can students still submit after the due date?',
    a: "Only if you allow it. Tick “Allow late submissions” on the assignment (when you create it, or with “✎ Edit” on its page); late work is then accepted and marked “Late” in the submissions, otherwise the student's app refuses it after the due time. “Accept submissions” must stay ticked and the assignment must be published: a closed assignment takes no work until you click “Reopen”.",
  },
  {
    id: 36,
    category: 'assignments',
    q: 'How is the submission rate calculated?',
    a: "The school's server counts the students who have handed the work in (late work included) and divides by the number of students in the assignment's class, as a percentage. Each card under “Assignments” shows how many have “submitted” and how many are “graded”, and “Submissions” opens the list with “Students”, “Submitted”, “Graded” and “Avg Score”, where each student is “On time”, “Late” or “Not submitted”. The rate is worked out again each time work arrives.",
  },
  {
    id: 37,
    category: 'assignments',
    q: 'Can I bulk-grade an assignment?',
    a: "Yes. Click “Grade” on the assignment's card to open one form for the whole class: type each student's score (and feedback if you like), leave a student blank to skip them, and click “Save Grades”. Offline, the grades are kept on this computer and sent when you reconnect. On the assignment's own page, the “Grades” tab lists the students who take the subject and “Save all grades” does the same while you are online, and each submission can also be graded one by one there.",
  },
];
