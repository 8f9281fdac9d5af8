// The two catalogues as the page shows them: every question in its topic and order, the
// entries that walk through steps, the texts given word for word, and plain text throughout.
import { describe, expect, it } from 'vitest';
import { HELP_FAQ as ADMIN_FAQ } from './content/adminCatalogue';
import { HELP_FAQ as TEACHER_FAQ } from './content/teacherCatalogue';
import { HELP_TOPICS, type HelpAudience } from './content/topics';
import type { HelpEntry } from './content/types';
import { filterEntries, groupEntries, highlightParts, topicCounts } from './helpSearch';
import {
  NUMBERS,
  NUMBERS_Q,
  OFFLINE_FIRST_A,
  UNSYNCED_A,
  UNSYNCED_Q,
} from './quotedEntries.fixture';

type Question = string | RegExp | { q: string | RegExp; steps: true };
type Questions = Array<[string, Question[]]>;

const steps = (q: string | RegExp) => ({ q, steps: true as const });
// This one question is asked in the catalogue's own words, with an example address in brackets.
const OWN_DOMAIN = /own domain.*\(.+\)/;

const ADMIN_QUESTIONS: Questions = [
  [
    'reports',
    [
      'How do missing, absent and excused CASS scores count?',
      'What happens when I publish a report with scores not entered?',
      steps('What is School Memory?'),
      'What are recurring problems in School Memory?',
      'Who can see School Memory entries?',
      "What's the difference between Weekly, Mid-Term, and Terminal reports?",
      'How do I customize what appears on a report card?',
      'What does "compared to previous term" mean on a report?',
      'Where do I enter CASS scores?',
      'What is the Accountability Ledger?',
      'Can ledger entries be changed or deleted? What does Check ledger do?',
      steps('What are the ledger checkpoint emails?'),
      'Who can read the ledger?',
      'A score is wrong but the report is already published. What now?',
      'How is an incident acknowledged?',
      steps('How do I publish terminal reports to students and parents?'),
      'How do I change how the report card looks?',
      'What is the Students at Risk list?',
      steps('What are Early-Warning Alerts?'),
      'How does TVH know scores are late?',
      'Who can see Early-Warning Alerts?',
      'What is the School Health Report?',
      steps('How does the health report choose its three issues?'),
      steps("Who gets the health report's actions, and how do I change them?"),
      'What does "Last month\'s actions: what happened" mean?',
      'How does Cross-School Benchmarking work?',
      steps("Where can I see the whole school's numbers in one place?"),
      'Lesson check-in, duties or lesson notes show zero on Analytics. Why?',
      'Why do some Analytics numbers not change when I pick another term?',
      'What does the attendance line on the report card mean?',
      'Why does publishing a report ask for a reason?',
    ],
  ],
  [
    'attendance',
    [
      'How do I approve staff movements?',
      'How does staff attendance tracking work?',
      'How is student attendance different from staff attendance?',
      'What\'s the difference between "daily" and "period-based" attendance?',
      'Can I see attendance summaries by class?',
      steps('How do I set up ID cards and scanning at the gate?'),
      steps("How do I change the ID card's size or what is printed on it?"),
      'Can I use the ID Cards screen without an internet connection?',
      'A student lost their ID card. What do I do?',
      'The gate and the class register disagree. Which one counts?',
      'When do parents get a text about an absence?',
      'How many texts can we send, and where do I see them?',
      'How do I see who has been absent several days in a row?',
      steps('How do I send absence alerts to parents on WhatsApp?'),
      "TVH's WhatsApp number or our own: which should we use?",
    ],
  ],
  [
    'sync',
    [
      steps('What is School Continuity Mode?'),
      'Why does TVH offer to start a No internet incident?',
      "Who can run a continuity incident, and how do I add my school's own steps?",
      'How do I plan cover during a staff shortage incident?',
      'Does the app work without internet access?',
      'How do I force a manual sync?',
      'What happens if two people edit the same record while offline?',
      'Why was I logged out or locked after being idle?',
      'A change says “Sync conflict” or failed. What do I do?',
      'How do I know my work is safe?',
      'What is the Sync Centre?',
      'Can I sign in without the internet?',
      'How do backups work, and how do I restore one?',
      'How do I get all our data out as spreadsheets?',
      'What happens if the app closes while it is sending?',
    ],
  ],
  [
    'getting-started',
    [
      'What does At a glance on the Home page show?',
      'How do I set up my school for the first time?',
      "What's a session and how do terms fit into it?",
      'How do I create a new class or class section?',
      'Where do I add subjects and assign them to classes?',
      steps('How do I start a new academic year?'),
      'I made the wrong session current. Can I switch back?',
      "Why can't I delete a term or a session?",
      'What is the Control Room?',
      steps('How do I deal with an item in the Control Room?'),
    ],
  ],
  [
    'students',
    [
      'How do I add a new student?',
      'How do I move a student to a different class?',
      "What shows up on a student's Progress and Performance pages?",
      'Can I record disciplinary incidents for a student?',
      'How do I add, rename or remove a class section?',
      "What's the difference between deactivating and deleting a student?",
      "How do I open one class's own page?",
    ],
  ],
  [
    'staff',
    [
      "What's the difference between Teachers and Non-Teaching Staff?",
      'How do I assign a class teacher?',
      steps("How do I set a teacher's availability for timetabling?"),
      'How do I see which periods are short of teachers?',
      'How does a staff member confirm their email address?',
      "Why can't a class teacher pick a teacher for a lesson?",
      'How do supervisor and subordinate assignments work for non-teaching staff?',
      'A teacher signed up on their own. How do I approve them?',
      'How do I set up a duty rota?',
      'Where do I see who taught their lessons and did their duties?',
      'Can teachers and other staff see their own numbers?',
      steps('How do I make ID cards for staff?'),
      steps('Can staff sign in by scanning their ID card at the gate?'),
      'How do I let a staff member do something only while they are on a duty?',
      steps('How do I let a staff member run part of the school (library, fees, hostel…)?'),
      'What does each staff permission open?',
      'Where do I record sick bay visits and support requests?',
      'A teacher is away. How do I get their lessons covered?',
    ],
  ],
  [
    'exams',
    [
      'How does AI question generation add to a paper?',
      'Can staff run exams, and who can supervise a paper?',
      'How do I publish an exam and its timetable?',
      "What's the relationship between an Exam, an Exam Type, and Questions?",
      "How do I monitor an exam while it's running?",
      'How does AI-assisted grading work?',
      'Where do I review questions submitted by teachers?',
      steps('How do I type maths: fractions, matrices, logic and truth tables?'),
      'Can I paste questions from Microsoft Word?',
      'How long must students wait on the exam briefing?',
      'How do I let outside candidates sit an entrance exam?',
      "Why can't a teacher change a CASS score?",
      'A teacher wants to change or delete a grade. Where do I approve it?',
      'What does Check paper look for?',
    ],
  ],
  [
    'awards',
    [
      'How are award recommendations generated?',
      'How does voting work?',
      'Can I customize award categories?',
    ],
  ],
  [
    'facilities',
    [
      'How do I manage library book loans?',
      'How does live vehicle tracking work in Transport?',
      'How do I add or edit a vehicle?',
      'How do I record and track maintenance issues?',
      steps('How do I set when a facility can be used for lessons?'),
      "Why can't a class teacher pick a facility for a lesson?",
      'How do I allocate hostel rooms?',
    ],
  ],
  [
    'website',
    [
      'Can a staff member look after the website?',
      steps('How do I link my school to its website?'),
      steps(OWN_DOMAIN),
      'My own domain still says “Waiting to connect”. What do I do?',
      'I changed something but the website still shows the old version. Why?',
      "Why does my website say it isn't available?",
      'Where do admission enquiries and contact messages from the website go?',
      'How do parents and students check results on the website?',
      'Can I edit the website from my phone?',
      steps('We already have our own website. Can it show our TVH content?'),
    ],
  ],
  [
    'settings',
    [
      "Where do I update my school's profile, branding, and address?",
      steps("How do I add the school's signature?"),
      'How do I change the fees structure?',
      'What does Security & Privacy control?',
      'How do I enable API access or regenerate my API key?',
      'Is my data encrypted?',
      'How do I submit feedback or report a bug?',
      steps('How do I back up and restore our data?'),
      'Who receives an announcement?',
      'What is TVH Social?',
      'How do Control Room deadlines and escalation work?',
      steps('How do I plan cover for a teacher who will be away?'),
      'What are the cover rules?',
    ],
  ],
  [
    'timetable',
    [
      steps('How does a class timetable get built and approved?'),
      steps("I changed the school's periods. What happens to class timetables already built?"),
      'How do I see which timetables still have period changes waiting?',
      'Who is told when a timetable changes?',
      'How do I make teachers prove they were in class?',
      'How do I set up class reps, printed codes and classroom screens?',
      'What happens when a teacher misses a lesson?',
      "A teacher got a new phone and can't check in. Why?",
      'Lesson times or reminders look an hour out. What do I check?',
      'How do I see the school calendar?',
      steps('How do I download or print the school calendar?'),
    ],
  ],
  [
    'finance',
    [
      steps('How do I correct a payment that was recorded wrongly?'),
      'What does Mark reconciled mean?',
      steps("How do I set this term's fees?"),
      'How do I give one student different fees?',
      'What happens to fees when a new term starts?',
      'How do I record a payment made at school?',
      'How do parents pay fees?',
      'How do I record other invoices and expenses?',
      'How do we accept fee payments online?',
      'Who else can manage finances?',
    ],
  ],
  [
    'parents',
    [
      steps("How does a parent get access to their child's records?"),
      'A parent has children at more than one school. What should they do?',
      'What can parents see and do in the Parent app?',
      "A parent says they can't see the report card. Why?",
      "Why didn't a parent get the WhatsApp message?",
      'How do I see which parents have seen an announcement or report?',
    ],
  ],
  [
    'curriculum',
    [
      'How do I fill the curriculum library with topics?',
      'How do I review and approve a scheme of work?',
      'What is a scheme of work conflict?',
      steps('We already have our scheme of work in a document. Can I import it?'),
      "How do I check teachers' lesson notes?",
      'What is the Learning Centre and who can add to it?',
      steps('What are grade levels, and why should I check them?'),
      steps("How do I approve teachers' lesson notes?"),
      steps('How do I approve Learning Centre content from teachers?'),
      'What is a Learning Centre module?',
      "Where do students' weekly revision and self-quizzes come from?",
      'What is the Teaching and Learning Quality tracker?',
      steps('How do I see which students need a topic explained again?'),
      'Why does a topic say some questions have no topic?',
      'How do lesson observations work, and who sees them?',
      'Who can use the tracker besides me?',
      'Do I have to type every scheme of work myself?',
      'A teacher uploaded one lesson note for the whole term. How does Teaching Quality count it?',
    ],
  ],
  [
    'engagement',
    [
      'Which of our game material is shared with other schools?',
      'What are Student Points?',
      'How do I turn points, leaderboards or the shop on and off?',
      steps('How do I set a challenge for students?'),
      'How do houses and the House Cup work?',
      'What is a Double-XP event?',
      'How do badges and prizes work?',
      "A teacher wrote a Fact or Fiction statement but students can't see it. Why?",
      "How do I find students who aren't using the Student app?",
    ],
  ],
  [
    'sports',
    [
      steps('How do I set up an interhouse sports meet?'),
      'What is the difference between Published and Public?',
      'How do I enter results, and how are points worked out?',
      steps('Who can enter results? How do I let a teacher help on the day?'),
      'How do guests from invited schools work?',
      'How do house award votes work?',
      'How do I show the scores on a projector or TV?',
      'Do sports points count toward the House Cup?',
      steps('How do I set up heats and lanes for an event?'),
      "Why can't I edit the meet's post in TVH Social?",
    ],
  ],
];

const TEACHER_QUESTIONS: Questions = [
  [
    'account',
    [
      'What is School Memory?',
      'How do I change my password?',
      'How do I update my profile photo or contact details?',
      "I'm locked out after being idle — what happened?",
      steps('How do I add my signature?'),
      'Where can I see my own numbers?',
      'What is the Admin entry in my sidebar?',
      'What is "Assigned to you" on my home page?',
    ],
  ],
  [
    'offline',
    [
      'What is a continuity incident?',
      'Does the app work without internet access?',
      'How do I force a manual sync?',
      'What does the offline badge mean?',
      'My change shows as unsynced for a long time — what should I do?',
      'A change says “Sync conflict” or failed. What do I do?',
      'How do I know my work is safe?',
      'Can I sign in without the internet?',
      'What can I see offline?',
      'How do backups work on my computer?',
      'How do I get my class data out as spreadsheets?',
    ],
  ],
  [
    'questions',
    [
      'What does Check paper show me?',
      "What's the difference between a Draft and Submitted question?",
      'Can I use AI to generate questions automatically?',
      'Can I pick AI question topics from my scheme of work?',
      'What does "Taught" mean next to a week in the scheme of work topics?',
      'Do uploaded question papers keep superscripts and equations?',
      "Why can't I edit an approved question?",
      steps('How do I type maths: fractions, matrices, logic and truth tables?'),
      'Can I paste questions from Microsoft Word?',
    ],
  ],
  [
    'attendance',
    [
      'How do I sign in for the day?',
      'I forgot to sign out yesterday — what happens?',
      'Why was I marked late?',
      'Can I mark myself as on leave or excused in advance?',
      'How do I explain a movement or ask permission to leave school?',
    ],
  ],
  [
    'assignments',
    [
      'How do I publish an assignment so students can see it?',
      'Can students still submit after the due date?',
      'How is the submission rate calculated?',
      'Can I bulk-grade an assignment?',
    ],
  ],
  [
    'lessons',
    [
      steps('How do I write my scheme of work?'),
      'Can I work on my scheme of work offline?',
      "Why can't I see a subject or class in the picker?",
      'What are Lesson Notes, Key Points and Summary for?',
      'The admin flagged one of my lesson notes. What now?',
      "Why can't my students see my lesson note?",
      "How do I add content to the students' Learning Centre?",
      'How do I mark a week of the scheme of work as taught?',
      'What does Results by topic show me?',
      steps('Can I upload my lesson notes as a PDF or Word file?'),
      'My lesson notes cover the whole term in one document. Is that a problem?',
      'The scheme of work has no topic for a week. Can I fill it in?',
      'Someone observed my lesson. What can I see?',
    ],
  ],
  [
    'cass',
    [
      'How do I enter CASS scores?',
      'Why are some CASS rows read-only?',
      'Can a CASS score be filled from assignment marks?',
      "Why can't I change an acknowledged report?",
      "How do I get a grade changed or deleted after it's recorded?",
      "Why can't I change a score after the report is published?",
    ],
  ],
  [
    'class',
    [
      "I'm a class teacher. What can I do for my class?",
      'How do I build my class timetable?',
      "My class timetable says the school's periods have changed. What do I do?",
      'Why are some facilities missing when I set a lesson?',
      'Why is a teacher missing from the list for a lesson?',
      'Where can I see everything about one student?',
      "A weekly report won't generate. What's wrong?",
      "A student in my register says “scanned at gate” and I can't mark them absent. Why?",
      'How do I acknowledge an incident for a student in my class?',
    ],
  ],
  [
    'schedule',
    [
      'Where do I see my lessons for the day?',
      'How do I check in to a lesson?',
      'I missed a check-in but I did teach the lesson. What do I do?',
      "I changed my phone and can't check in. Why?",
      "How do I do a duty I've been given?",
      'I have been asked to cover a lesson. What do I do?',
    ],
  ],
  [
    'sports',
    [
      'What can I do in Interhouse Sports?',
      steps("How do I enter an event's results as a sports official?"),
      'How do I put athletes into heats and lanes?',
      "I can't add a student as an athlete. Why?",
    ],
  ],
];

const CATALOGUES: Record<HelpAudience, { faq: readonly HelpEntry[]; questions: Questions }> = {
  admin: { faq: ADMIN_FAQ, questions: ADMIN_QUESTIONS },
  teacher: { faq: TEACHER_FAQ, questions: TEACHER_QUESTIONS },
};

const textOf = (question: Question) =>
  typeof question === 'object' && 'q' in question ? question.q : question;
const hasSteps = (question: Question) => typeof question === 'object' && 'steps' in question;

/** The expected questions, with a pattern standing in for the text it matches. */
function asked(faq: readonly HelpEntry[], questions: Questions) {
  const expected = questions.flatMap(([category, list]) =>
    list.map((question) => ({ category, q: textOf(question) })),
  );
  const actual = faq.map((entry, i) => {
    const want = expected[i]?.q;
    return {
      category: entry.category,
      q: want instanceof RegExp && want.test(entry.q) ? want : entry.q,
    };
  });
  return { expected, actual };
}

describe('help catalogues', () => {
  it.each([
    ['admin', 'all', 'All topics', 207],
    ['admin', 'getting-started', 'Getting Started', 10],
    ['admin', 'students', 'Students & Classes', 7],
    ['admin', 'parents', 'Parents', 6],
    ['admin', 'staff', 'Staff & Teachers', 18],
    ['admin', 'timetable', 'Timetables & Lessons', 11],
    ['admin', 'curriculum', 'Curriculum & Learning', 18],
    ['admin', 'attendance', 'Attendance', 15],
    ['admin', 'exams', 'Exams & Grading', 14],
    ['admin', 'reports', 'Reports', 31],
    ['admin', 'awards', 'Awards & Voting', 3],
    ['admin', 'engagement', 'Student Engagement', 9],
    ['admin', 'finance', 'Finance & Fees', 10],
    ['admin', 'facilities', 'Facilities', 7],
    ['admin', 'website', 'School Website', 10],
    ['admin', 'sports', 'Interhouse Sports', 10],
    ['admin', 'settings', 'Settings & Security', 13],
    ['admin', 'sync', 'Offline & Sync', 15],
    ['teacher', 'all', 'All topics', 75],
    ['teacher', 'attendance', 'Attendance', 5],
    ['teacher', 'lessons', 'Lesson Notes & Scheme of Work', 13],
    ['teacher', 'class', 'My Class', 9],
    ['teacher', 'cass', 'CASS & Grades', 6],
    ['teacher', 'schedule', 'Schedule & Duties', 6],
    ['teacher', 'assignments', 'Assignments', 4],
    ['teacher', 'questions', 'Questions', 9],
    ['teacher', 'sports', 'Interhouse Sports', 4],
    ['teacher', 'offline', 'Offline & Sync', 11],
    ['teacher', 'account', 'Account', 8],
  ] as const)('%s topic %s, "%s", counts %i', (audience, key, label, count) => {
    expect(HELP_TOPICS[audience].find((t) => t.id === key)?.label).toBe(label);
    expect(topicCounts(CATALOGUES[audience].faq).get(key) ?? 0).toBe(count);
  });

  it.each(['admin', 'teacher'] as const)(
    'files every %s entry under a topic of the sidebar, in the sidebar order the table gives',
    (audience) => {
      const topics = HELP_TOPICS[audience].map((t) => t.id);
      expect(topics[0]).toBe('all');
      const { faq } = CATALOGUES[audience];
      expect(faq.filter((e) => !topics.includes(e.category)).map((e) => e.q)).toEqual([]);
      expect(new Set(topics).size).toBe(topics.length);
    },
  );

  it.each(['admin', 'teacher'] as const)('asks every %s question in order', (audience) => {
    const { faq, questions } = CATALOGUES[audience];
    const { expected, actual } = asked(faq, questions);
    expect(actual).toEqual(expected);
  });

  it.each(['admin', 'teacher'] as const)(
    'gives steps to exactly the %s entries that walk through a task',
    (audience) => {
      const { faq, questions } = CATALOGUES[audience];
      const want = questions.flatMap(([, list]) => list.filter(hasSteps).map(textOf));
      const { actual } = asked(
        faq.filter((e) => e.steps !== undefined),
        want.map((q) => ['', [q]] as [string, Question[]]),
      );
      expect(actual.map((a) => a.q)).toEqual(want);
      for (const entry of faq) if (entry.steps) expect(entry.steps.length).toBeGreaterThan(0);
    },
  );

  it.each(['admin', 'teacher'] as const)(
    'keeps %s ids unique and every text plain and filled',
    (audience) => {
      const { faq } = CATALOGUES[audience];
      expect(faq.length).toBeGreaterThan(0);
      const ids = faq.map((e) => e.id);
      expect(ids.every(Number.isInteger)).toBe(true);
      expect(new Set(ids).size).toBe(ids.length);
      const texts = faq.flatMap((e) => [e.q, e.a, ...(e.steps ?? [])]);
      expect(texts.filter((t) => typeof t !== 'string' || t.trim() === '')).toEqual([]);
      // Plain text only: the page shows it as text, so markup would show as its raw signs.
      expect(texts.filter((t) => /<|&[a-z#0-9]+;/i.test(t))).toEqual([]);
      // One paragraph per answer.
      expect(faq.filter((e) => /\n/.test(e.a)).map((e) => e.q)).toEqual([]);
    },
  );

  it('carries the entries given word for word', () => {
    const numbers = ADMIN_FAQ.find((e) => e.q === NUMBERS_Q);
    expect(numbers && { ...numbers, id: NUMBERS.id }).toEqual(NUMBERS);
    const offline = ADMIN_FAQ.find((e) => e.q === 'Does the app work without internet access?');
    expect([offline?.category, offline?.a, offline?.steps]).toEqual([
      'sync',
      OFFLINE_FIRST_A,
      undefined,
    ]);
    const unsynced = TEACHER_FAQ.find((e) => e.q === UNSYNCED_Q);
    expect([unsynced?.category, unsynced?.a, unsynced?.steps]).toEqual([
      'offline',
      UNSYNCED_A,
      undefined,
    ]);
  });

  it('groups the administrators from Reports and the teachers from Account, by first use', () => {
    const order = (audience: HelpAudience) =>
      groupEntries(CATALOGUES[audience].faq).map((g) => g.category);
    expect(order('admin')).toEqual(ADMIN_QUESTIONS.map(([key]) => key));
    expect(order('admin').slice(0, 4)).toEqual([
      'reports',
      'attendance',
      'sync',
      'getting-started',
    ]);
    expect(order('teacher')).toEqual(TEACHER_QUESTIONS.map(([key]) => key));
    expect(order('teacher')[0]).toBe('account');
  });

  it('finds the whole-school numbers by "download pdf", written only in its steps', () => {
    const found = filterEntries(ADMIN_FAQ, 'all', 'download pdf');
    const numbers = found.find((e) => e.q === NUMBERS_Q);
    expect(numbers).toBeDefined();
    expect(`${numbers!.q} ${numbers!.a}`.toLowerCase()).not.toContain('download pdf');
    const marked = numbers!.steps!.flatMap((step) =>
      highlightParts(step, 'download pdf').filter((p) => p.hit),
    );
    expect(marked.map((p) => p.text)).toEqual(['Download PDF']);
  });
});
