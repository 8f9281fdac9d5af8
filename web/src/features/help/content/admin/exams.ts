import type { HelpEntry } from '../types';

export const examsEntries: HelpEntry[] = [
  {
    id: 97,
    category: 'exams',
    q: 'How does AI question generation add to a paper?',
    a: "In the question editor, “Auto Generate Questions” at the top adds the generated questions in new sections, and “Generate with AI” on a section adds them to that section, leaving out any of another question type. Choose the subject, class, question type, number of questions and topics (the class's scheme of work topics are listed to pick from), then click “Generate Questions”. The new questions appear in the editor for you to read and change, and nothing is saved until you click “Save Question”. Generating needs a connection.",
  },
  {
    id: 98,
    category: 'exams',
    q: 'Can staff run exams, and who can supervise a paper?',
    a: "Yes. Give a teacher or staff member the “Manage Exams” permission (on their record, or on a weekly duty) to create and change exams and papers, review question sets and run the exam monitor in the staff app. To choose who supervises a paper, open the assessment, open the exam type, click “✎ Edit Type” and add teachers under “Invigilators”; the paper's card then shows how many invigilators it has.",
  },
  {
    id: 99,
    category: 'exams',
    q: 'How do I publish an exam and its timetable?',
    a: 'Give every exam type its “Exam Date”, “Start Time” and “End Time” (with “✎ Edit Type”), and make sure every question set is submitted. Then open the assessment from Assessments (the “Assessment” tile on the Home page): the “Exam timetable” section lists anything still missing and, once nothing is, click “Publish exam”. Students, parents and staff are told two weeks before the first paper (at once if it starts sooner) and again if the timetable changes; “Move back to draft” hides it again. Publishing needs a connection, and “○ Activate” on the Assessments list opens the exam to responses.',
  },
  {
    id: 100,
    category: 'exams',
    q: "What's the relationship between an Exam, an Exam Type, and Questions?",
    a: "An exam (an assessment) belongs to a session and term, for example the first term examination, and may count toward a CASS component. Each exam has exam types, its papers or categories, each with its time allowed, date and times and invigilators; add them with “New Category” on the exam's page. Questions are the question sets teachers write for one subject and class, and each set is attached to an exam and one of its exam types. Open “✎ Questions” on an exam type to see and review its sets.",
  },
  {
    id: 101,
    category: 'exams',
    q: "How do I monitor an exam while it's running?",
    a: 'Open Assessments (the “Assessment” tile on the Home page), open the assessment and click “○ Monitor” on the exam type (or “○ Live Monitor” on its page). “Live Monitor” shows registered, active, submitted, paused, not started and flagged students, average progress and time left, and updates live. Open a student to pause, resume or force-submit their exam, extend their time, change their extra time or attempt limit, or view their performance once they have submitted. It needs a connection.',
  },
  {
    id: 102,
    category: 'exams',
    q: 'How does AI-assisted grading work?',
    a: "When students hand in, the server marks their scripts with AI and records a score and feedback for each question. On a question set's page, open a student's script to review it: “Review AI Grading” shows the AI's score and summary with the expected answer beside each answer, and the teacher can click “✓ Approve as-is” or set an adjusted score and feedback and click “Save Adjustments”. After that the grade is locked, so a further change goes through a request to you. Grades marked this way show “AI marked” on the student's Grades tab.",
  },
  {
    id: 103,
    category: 'exams',
    q: 'Where do I review questions submitted by teachers?',
    a: "Open the “Question Papers” tile on the Home page. “Questions” lists every question set with its subject, paper, class, exam, category, teacher and status; filter it by status or search, click “Approve” or “Disapprove” (with a reason) on a row, or tick several and use “Approve selected”. “View” opens the set with “Check paper”. You can also open an exam type's “✎ Questions” to review only that paper's sets. Approving and disapproving work offline and are sent when you are back online.",
  },
  {
    id: 104,
    category: 'exams',
    q: 'How do I type maths: fractions, matrices, logic and truth tables?',
    a: "Use the Maths buttons of the text editor's toolbar; each opens “Insert maths” on its tab, with a preview of the formula as you build it. You can also type the formula in LaTeX in the box, for example \\frac{a}{b}.",
    steps: [
      'Put the cursor where the maths should go and click a Maths button: “Square root, power, fraction…”, “Matrix or determinant”, “Logic and truth tables”, “Sets”, “Operators and arrows”, “Greek letters” or “All maths symbols”.',
      'For a fraction, power or root, click it on the Structures tab and fill in the boxes.',
      'For a matrix, open the Matrix tab, set the Rows and Columns, choose the brackets (or determinant, augmented matrix or simultaneous equations), fill the cells and click “Add to formula ↓”.',
      'For logic, pick symbols on the Logic tab; for a truth table, type the Variables (such as p, q), choose T / F or 1 / 0, add columns and click “Insert table into the text”.',
      'Choose “In the line” or “On its own line” and click “Insert (Ctrl+Enter)”.',
    ],
  },
  {
    id: 105,
    category: 'exams',
    q: 'Can I paste questions from Microsoft Word?',
    a: "Yes. Text pasted from Word keeps its lists and basic formatting, and Word's own styling is cleaned away. Pictures and equations that Word keeps on your computer cannot come across; the editor tells you how many were left out, so add pictures with the image button and retype equations with the maths button. To bring in a whole paper, use “Import Questions” on a section and choose “Upload Document”: a .docx or .pdf in the question import format is read on this computer and you check the questions before importing them.",
  },
  {
    id: 106,
    category: 'exams',
    q: 'How long must students wait on the exam briefing?',
    a: "As long as the exam's settings say. Open the assessment, click “✎ Edit Exam” and, under Timing, set “Minimum wait before Begin Exam is enabled (seconds, up to 1800)”; new exams start at 60 seconds. In the exam app, students read the briefing and “Begin Exam” stays disabled until that time has passed.",
  },
  {
    id: 107,
    category: 'exams',
    q: 'How do I let outside candidates sit an entrance exam?',
    a: "Create the assessment with “Assessment Type” set to “Entrance / admissions exam”; it cannot count toward CASS, and “Content targets class level” lets candidates see questions at the class they are applying for. Register each candidate from Students with “Add Student”, ticking “External / exam-only candidate (not enrolled in a class)” and choosing the exam paper, or hand out access codes: open the exam type's “Codes”, set how many, the uses per code and an end date, and click “Generate Codes”. A candidate who passes can be turned into a pupil with “Convert to enrolled student” on their page.",
  },
  {
    id: 108,
    category: 'exams',
    q: "Why can't a teacher change a CASS score?",
    a: "A CASS score is read-only when the term is not the current term, when the student's terminal report is already published, or when the score comes from the student's own test (shaded; it changes only by reviewing the test). A test grade the teacher has already reviewed once is locked as well, so changing it again needs your approval: the teacher asks, and you decide under Modification Requests. How absent, excused or missing scores count is set in Settings → CASS Scores.",
  },
  {
    id: 109,
    category: 'exams',
    q: 'A teacher wants to change or delete a grade. Where do I approve it?',
    a: "Open the “Question Papers” tile on the Home page; the Questions section has “Deletion Requests” and “Modification Requests”. Each request shows the student, the subject, the score and the teacher's reason, with “Approve” and “Reject”. Approving a modification unlocks the grade for one more edit. A staff member with the “Edit Results” permission decides the same requests on their “Result Changes” screen.",
  },
  {
    id: 110,
    category: 'exams',
    q: 'What does Check paper look for?',
    a: "It is the server's inspection of one question paper, opened with “Check paper” on a question set. It lists findings as “Needs a reason” (problems that would mark students wrongly, such as a wrong key or a question nobody can score on), “Check” and “Advice”, each of which can be marked as checked; which topics the paper covers, whether each is in the scheme of work and its marks; and, once scripts are in, how each question worked: how many answered, the share of marks scored, the spread and how many picked each choice. It needs a connection.",
  },
];
