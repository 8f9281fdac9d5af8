import type { HelpEntry } from '../types';

export const lessonsEntries: HelpEntry[] = [
  {
    id: 38,
    category: 'lessons',
    q: 'How do I write my scheme of work?',
    a: "The scheme of work is planned week by week for one subject, class and term, together with the subject's other teachers of that class. Open “Lesson Notes” in the sidebar and the “Scheme of Work” tab.",
    steps: [
      'Choose the subject, class and term, then click “Open Scheme of Work”.',
      'If the scheme is empty, you can click “Apply National Curriculum Template” to start from the national topics, where one exists.',
      'Click a week to open it. Pick an existing topic or type a new one, and add the objective, activities and resources.',
      "Set the week's “Status” to “Draft” or “Complete” and click “Save Week”.",
      'When every week is done, click “Mark as Ready”. Once each co-author has done so, the scheme goes to your administrator for approval.',
      'If the administrator asks for changes, the weeks concerned are listed at the top and open again for editing.',
    ],
  },
  {
    id: 39,
    category: 'lessons',
    q: 'Can I work on my scheme of work offline?',
    a: "Yes, for a scheme you have opened on this computer before: choose it and click “Open (Offline — cached only)”. Edit the weeks as usual and click “Save (Queue Offline)”; the header counts the edits waiting to sync, and they are sent when you reconnect. A scheme you have never opened here can't be created offline, and “Mark as Ready”, the national curriculum template and new topics need a connection. If a colleague changed the same week meanwhile, the week shows “Conflict — admin review” and your administrator settles it.",
  },
  {
    id: 40,
    category: 'lessons',
    q: "Why can't I see a subject or class in the picker?",
    a: 'The pickers on the lesson pages offer only the subjects and classes on your teacher record, and the terms of the current session. If a subject is missing, or it says “No class assigned for this subject”, your school administrator has not assigned it to you yet; ask them to add the subject and its classes to your record. A change they make reaches this computer with the next sync.',
  },
  {
    id: 41,
    category: 'lessons',
    q: 'What are Lesson Notes, Key Points and Summary for?',
    a: "They are tabs of “Lesson Notes” in the sidebar. A lesson note is your own account of how you deliver a week's lesson (or the whole term) to one class; your administrator checks and approves notes. “Key Points” are flashcards (a question or term on the front, the answer on the back) and “Summary” is a short, student-friendly recap of the week; both are for your students' app, where students also quiz themselves. You can write them yourself, or click “✦ Generate with AI” (online) to draft them from that week's lesson note; “Self-Quiz Results” shows how your students did.",
  },
  {
    id: 42,
    category: 'lessons',
    q: 'The admin flagged one of my lesson notes. What now?',
    a: "Your administrator flags a note to tell you something about it needs changing. On the “Lesson Notes” tab a banner lists the flagged notes with the administrator's comment, and the note's card is tagged “Flagged”. Click the note, read the comment under “Admin flagged this note”, make the change and click “Save”, then click “Mark as Addressed”. Saving an edited note sends it back to your administrator for approval.",
  },
  {
    id: 43,
    category: 'lessons',
    q: "Why can't my students see my lesson note?",
    a: 'Students and parents see a lesson note, and any assignments made from it, only after your school administrator approves it. Every time you edit a note it goes back to waiting for approval, and a note sent back to you stays hidden until you change it and it is approved. Notes saved offline reach the server only when you reconnect. If a note has been waiting a long time, ask your administrator.',
  },
  {
    id: 44,
    category: 'lessons',
    q: "How do I add content to the students' Learning Centre?",
    a: "Open “Learning Centre” in the sidebar (it needs an internet connection) and click “New Content”. Choose the type (a book, fact, image, video or module), fill in the title, subject, grade range and the rest, and click “Save as draft”. When it's ready, click “Submit for approval” on its card: your administrator publishes it to the student app. If you change something that is already published, it waits for approval again.",
  },
  {
    id: 45,
    category: 'lessons',
    q: 'How do I mark a week of the scheme of work as taught?',
    a: "Open “Teaching Quality” in the sidebar (it needs an internet connection), find your class and subject on the “Coverage” tab and click “Weeks”. For each week choose under “Taught?” whether it was taught, partly taught or not taught, set “Taught on” and add a note if you like; each arm of a class is marked on its own, and only a teacher of the subject for that class can mark it. You can also click “Mark taught” beside a week in the AI question generator's scheme topics.",
  },
  {
    id: 46,
    category: 'lessons',
    q: 'What does Results by topic show me?',
    a: "“Results by topic” is a tab of “Teaching Quality” (online only). Choose a class and subject to see, for each topic, the scheme-of-work week it belongs to, whether it was taught, how many questions and students tested it, how the class scored, how many students scored under half, and what the records show. Click a topic to see the questions that tested it and each student's score, with “May need it explained again” beside students who scored under half. If questions have no topic, “Link them” lets you attach them so they count.",
  },
  {
    id: 47,
    category: 'lessons',
    q: 'Can I upload my lesson notes as a PDF or Word file?',
    a: "Yes, while you are online. The school's server reads the file; where it has week headings such as “Week 1” it can be split into one note per week, and questions in a week's part can become that week's assignment.",
    steps: [
      'Open “Lesson Notes” in the sidebar and choose the subject, class and term.',
      'Click “Upload PDF or Word file”, then “Choose file” and pick a .pdf or .docx file.',
      'Check the weeks found and choose “Save one note per week” or “Keep it as one note for the whole term”.',
      'Under “Save for”, tick every class the notes are for.',
      "Check any assignments and scheme-of-work topics the file offers to fill, and untick what you don't want.",
      'Tick “Replace notes already written for the same class and week” only if the file should replace them, then save.',
    ],
  },
  {
    id: 48,
    category: 'lessons',
    q: 'My lesson notes cover the whole term in one document. Is that a problem?',
    a: 'No. Write it as a note for “The whole term”, or upload the file: if it has a heading on its own line for each week, such as “Week 1”, you can save one note per week or keep it as one note for the whole term. Without week headings it is saved as one whole-term note, and a scanned file with no readable text is kept as an attached file on a whole-term note. To get a note per week, give each week its own heading and upload again.',
  },
  {
    id: 49,
    category: 'lessons',
    q: 'The scheme of work has no topic for a week. Can I fill it in?',
    a: "Yes. While your scheme is a draft, open the week on the “Scheme of Work” tab, pick or type the topic and click “Save Week”. While you write that week's lesson note online, a box “Scheme of work for this week” also lets you add a missing topic or objective, and uploading a lesson-note file offers to fill empty weeks from what the file says. What you fill in is filled in for every teacher of that class and subject, and new topics wait for your administrator's approval in the curriculum library.",
  },
  {
    id: 50,
    category: 'lessons',
    q: 'Someone observed my lesson. What can I see?',
    a: 'Open “Teaching Quality” in the sidebar (it needs an internet connection) and the “Observations of my lessons” tab. It lists observations once the observer shares them with you, not their drafts. Open one to see what was seen, “What went well”, “What to try next” and the summary; write your view under “Your reply” and click “Send reply” (you can update it later). Any follow-ups agreed are listed with it.',
  },
];
