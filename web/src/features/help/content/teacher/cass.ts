import type { HelpEntry } from '../types';

export const cassEntries: HelpEntry[] = [
  {
    id: 51,
    category: 'cass',
    q: 'How do I enter CASS scores?',
    a: "Open “CASS” in the sidebar and choose the session, term, subject and class; the class's scores are loaded from the school's server, so this needs an internet connection. Type each student's mark in the columns of the term's CASS components (each shows what it is out of), or A for absent and E for excused, and add a comment if you like; the total works itself out as you type. Click “Save” to keep them, or “Reset” to go back to what was saved. Once saved, “PDF”, “Spreadsheet” and “Print” give you the score sheet.",
  },
  {
    id: 52,
    category: 'cass',
    q: 'Why are some CASS rows read-only?',
    a: "A row is locked when it can no longer be changed from here: the term you chose isn't the current term (“This isn't the current term, so these grades are read-only.”), or the student's terminal report is already published, which the page counts in a notice above the table. Shaded scores come from the student's own test and can't be typed over; they change when the test is reviewed. Scores also can't be edited while the page is loading or saving.",
  },
  {
    id: 53,
    category: 'cass',
    q: 'Can a CASS score be filled from assignment marks?',
    a: 'Yes, while you are online. On the CASS page click “Fill from assignments”, choose the score to fill under “Score to fill”, then either “Choose assignments” (tick the ones to use) or “Marks given between two dates”, and click “Fill scores”. Each student gets the average of their assignment marks; tick “Count an assignment a student has no mark for as 0” if missing work should count. The scores are only put into the grid: check them, then click “Save”. Test scores and students with a published report are left as they were.',
  },
  {
    id: 54,
    category: 'cass',
    q: "Why can't I change an acknowledged report?",
    a: "Once your school administrator acknowledges a report, it is settled, so only the administrator can change it. On your class's “Weekly Reports” tab such a report shows “Acknowledged · admin only” instead of “Edit” and “Generate”, and a reviewed or acknowledged mid-term report can't be regenerated from the class page. If something in it is wrong, ask your administrator to correct it.",
  },
  {
    id: 55,
    category: 'cass',
    q: "How do I get a grade changed or deleted after it's recorded?",
    a: 'Under “Questions”, open the question set and go to its grades. A grade can be adjusted once; after that “Review AI Grading” shows “Modification locked”, so write why in the box and click “Request permission to edit”, and the grade shows “Modification pending” until your administrator approves. To remove a grade, click “Request deletion” and confirm; it shows “Deletion pending” and is removed only when your administrator approves. Both need an internet connection.',
  },
  {
    id: 56,
    category: 'cass',
    q: "Why can't I change a score after the report is published?",
    a: "Once a student's terminal report is published, students and parents can see it, so the scores behind it are locked: on the CASS page that student's row can't be edited, and a notice says how many students' reports are published. If a score on a published report is wrong, ask your school administrator; they correct published results with a reason, which is kept in the school's accountability ledger.",
  },
];
