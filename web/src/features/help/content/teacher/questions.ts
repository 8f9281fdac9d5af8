import type { HelpEntry } from '../types';

export const questionsEntries: HelpEntry[] = [
  {
    id: 20,
    category: 'questions',
    q: 'What does Check paper show me?',
    a: "Open one of your question sets under “Questions” and click “Check paper” (shown while you are online). The school's server inspects the paper and counts its findings as “need a reason” (problems that would mark students wrongly, such as a wrong key), “to check” and “advice”, each with an explanation. “Topics” shows which scheme-of-work topics the paper tests and their marks, and once students have answered, “How each question worked” shows for every question how many answered, the share of marks they scored, the spread between strong and weak students and how often each choice was picked.",
  },
  {
    id: 21,
    category: 'questions',
    q: "What's the difference between a Draft and Submitted question?",
    a: "When you click “Save Question” you choose under “Save as”. “Draft” keeps the set as your own work in progress: your administrator does not review it yet and you can go on editing it. “Submitted” sends it to your administrator for review; its card then shows “Pending” until it is “Approved” or “Disapproved” (a disapproved set shows the administrator's comment, and saving it again sends it back for review). Saving a question set needs an internet connection.",
  },
  {
    id: 22,
    category: 'questions',
    q: 'Can I use AI to generate questions automatically?',
    a: "Yes, while you are online. In the question set editor click “Auto Generate Questions” for new sections, or “Generate with AI” on a section to add questions of that section's type. Choose the subject, class and question type, set how many questions you want, add topics (or pick them from your scheme of work) and click “Generate Questions”. The questions are added to your set for you to check and edit before you save; nothing is saved until you click “Save Question”.",
  },
  {
    id: 23,
    category: 'questions',
    q: 'Can I pick AI question topics from my scheme of work?',
    a: "Yes. In the AI question generator, once you have chosen the subject and class, “Topics from your scheme of work” lists the weeks of that class's scheme with their topics. Click a topic to add it (click it again to take it off); its objective is sent to the AI with it. The topics appear only once the class's scheme of work is approved; until then the generator says so, and you can still type topics yourself.",
  },
  {
    id: 24,
    category: 'questions',
    q: 'What does "Taught" mean next to a week in the scheme of work topics?',
    a: 'It shows that the week counts as taught, with the reasons in brackets: “marked taught” when a teacher marked it, “lessons held” when its lessons took place, and “assignment done” when work on it was set. It helps you generate questions only on what the class has covered. As a teacher of the class you can click “Mark taught” beside a week, or “Unmark taught” to take your mark back; this needs an internet connection.',
  },
  {
    id: 25,
    category: 'questions',
    q: 'Do uploaded question papers keep superscripts and equations?',
    a: "Yes, mostly. Use “Import Questions” on a section and choose “Upload Document” to read a Word (.docx) or PDF file; the file is read on this computer and nothing is sent anywhere. Equations made with Word's equation tool become maths you can edit, and superscripts and subscripts such as x² or H₂O are kept from Word files and from PDFs that contain text. A scanned PDF has no text to read, so retype those questions, and check the imported questions before you add them.",
  },
  {
    id: 26,
    category: 'questions',
    q: "Why can't I edit an approved question?",
    a: "Once your administrator approves a question set it is ready to be used for the exam, so its card under “Questions” no longer shows “✎ Edit” and students' answers and grades rely on it staying as it is. If something needs changing, ask your administrator: they can correct an approved set, or disapprove it so that you can edit it again (a set that already has students' responses can't be disapproved). Sets that are still “Draft”, “Pending” or “Disapproved” can be edited.",
  },
  {
    id: 27,
    category: 'questions',
    q: 'How do I type maths: fractions, matrices, logic and truth tables?',
    a: 'Every text box with a formatting toolbar has maths buttons: √ (square root, power, fraction…), [ ] (matrix or determinant), ∧ (logic and truth tables), ∈ (sets), ≤ (operators and arrows), π (Greek letters) and “Ω More”. They open “Insert maths”, where the buttons build the formula for you and a preview shows how it will look; you can also type the formula yourself.',
    steps: [
      'Click where the maths should go, then click a maths button on the toolbar.',
      'For a fraction, root or power, click its button under “Structures” and type into the boxes.',
      'For a matrix or determinant, open “Matrix”, set the rows and columns, fill the boxes and click “Add to formula ↓”.',
      'For logic, open “Logic” for the symbols; for a truth table type the variables under “Truth table” and click “Insert table into the text”.',
      'Choose “In the line” or “On its own line”, then click “Insert (Ctrl+Enter)”.',
      'To change a formula later, click it in the text to open it again.',
    ],
  },
  {
    id: 28,
    category: 'questions',
    q: 'Can I paste questions from Microsoft Word?',
    a: "Yes. Copy from Word and paste into a question's text box: the text, lists and meaningful formatting come across and Word's hidden clutter is removed. Pictures and equations stored on your own computer can't travel with the paste; the app tells you how many were left out, so add pictures with the image button and retype equations with the maths button. To bring in a whole paper at once, use “Import Questions” then “Upload Document” instead, which keeps equations.",
  },
];
