import type { HelpEntry } from '../types';

export const engagementEntries: HelpEntry[] = [
  {
    id: 189,
    category: 'engagement',
    q: 'Which of our game material is shared with other schools?',
    a: "Two switches in Settings → Student Points decide most of it, and both are on by default: Share flashcards with other schools (decks made from your lesson notes also go to students in the same grade elsewhere) and Share revision questions with other schools (questions from your students' self-quizzes, never their answers or names). Your own Fact or Fiction statements are shared when Share with students in other schools is ticked; the Shared column on Student Engagement → Fact or Fiction shows Other schools too or This school only, and Keep to school stops sharing. Learning Centre content, once published, is seen by students in every school.",
  },
  {
    id: 190,
    category: 'engagement',
    q: 'What are Student Points?',
    a: "Students earn points (XP) and coins in the student app for reading, self-quizzes, assignments, attendance, games and daily quests, collect badges, and compete on class and school leaderboards each term. Settings → Student Points sets which parts are switched on and how many points each activity gives, with the most per day; discipline never costs a student their own points. The school's server works out points, levels and streaks, and Student Engagement in the sidebar shows how students are using it.",
  },
  {
    id: 191,
    category: 'engagement',
    q: 'How do I turn points, leaderboards or the shop on and off?',
    a: "Click Settings at the top of the window and choose Student Points (it needs a connection). Switch Student points, Attendance points, Leaderboards, Shop or the other switches on or off, change any activity's points or daily maximum if you like, and click Save points settings. Reset values to defaults puts the standard points back in the form, to be saved the same way.",
  },
  {
    id: 192,
    category: 'engagement',
    q: 'How do I set a challenge for students?',
    a: 'A challenge is a goal students reach in the student app between two dates, for an XP reward: for each student on their own, or as a team goal for a class or a house. It needs a connection.',
    steps: [
      'Open Student Engagement in the sidebar and choose Challenges.',
      'Click New challenge and give it a Title.',
      'Under Individual or team choose Each student on their own, or Team goal (each class / house together).',
      'Under Goal choose Do an activity a number of times (and the Activity) or Earn an amount of XP, then set the Target and the Reward (XP).',
      "Set Starts and Ends, and under Who it's for choose The whole school, Some classes or Some houses.",
      'Click Save challenge. The list shows it as Upcoming, Running or Ended, and how many finished.',
    ],
  },
  {
    id: 193,
    category: 'engagement',
    q: 'How do houses and the House Cup work?',
    a: "On Student Engagement → Houses, add each house with Add house; students join a house through the House field on their student record, so the names must match (capitals don't matter). A house's House Cup total is its members' points this term plus the house points you give with Give points (−50 to 50, with a reason). A sports meet can add its points to the House Cup, and when Disciplinary records cost house points is on in Settings → Student Points, each disciplinary record takes a few points from the student's house. It needs a connection.",
  },
  {
    id: 194,
    category: 'engagement',
    q: 'What is a Double-XP event?',
    a: "It is an event such as a Book Week or a revision boot camp during which students earn extra points from the activities you choose: 1.5×, double or triple. On Student Engagement → Double-XP Events click New event, give a name, the multiplier, the start and end (up to 31 days) and the activities boosted (none ticked boosts every learning activity), then click Save event. Attendance and bonuses are never multiplied, and a student's streak bonus and the event together never go above 3×.",
  },
  {
    id: 195,
    category: 'engagement',
    q: 'How do badges and prizes work?',
    a: 'Students earn the built-in badges and your own, which you make on Student Engagement → Badges with New badge (a name, what it is earned for and the target); link a badge to one of your student awards and earning it gives the award automatically. Prizes are real rewards students request with the coins they earn, one coin for every point: add them on Prizes with New prize, a cost and how many to give. Requests wait under Requests; hand the prize over and click Mark collected, or click Cancel to give the coins back. These pages need a connection.',
  },
  {
    id: 196,
    category: 'engagement',
    q: "A teacher wrote a Fact or Fiction statement but students can't see it. Why?",
    a: 'Statements written by teachers wait for you before students see them. Open Student Engagement → Fact or Fiction (it needs a connection): the statement shows Waiting in the Status column, and the page counts how many are waiting. Click Publish to make it Live; students then see it when the level under For matches theirs.',
  },
  {
    id: 197,
    category: 'engagement',
    q: "How do I find students who aren't using the Student app?",
    a: 'Open Student Engagement in the sidebar: the Overview shows how many students were active in the last 7 days and how many have been inactive for over a week. Needs a nudge lists those students with their class, when they were last active (or Never) and whether they lost a streak; choose a Class to narrow the list or see more of it. It counts activity in the student app only, not attendance, and needs a connection.',
  },
];
