import type { HelpEntry } from '../types';

export const sportsEntries: HelpEntry[] = [
  {
    id: 198,
    category: 'sports',
    q: 'How do I set up an interhouse sports meet?',
    a: "A meet is your sports day run as a competition between houses, from Sports Day on the Home page (Student Life). Everything is kept on the school's server, so it needs a connection. The school's administrator sets meets up; officials help run them.",
    steps: [
      'Click Sports Day on the Home page. Under New meet type the Name and Starts, and optionally Ends and Venue, then click Create meet.',
      'On Houses, tick Taking part for each house in the meet (Add a house makes a new one).',
      'On Overview set the Points for each place, the programme, the cover photo and whether the meet counts towards the House Cup, then click Save changes.',
      'On Events click Add event for each race or field event, with its kind, who it is for and how it is measured.',
      'On Athletes add students (search by name or student ID) and any guests, then enter them in events on Events.',
      'Click Publish on Overview when parents, students and staff may follow the meet.',
    ],
  },
  {
    id: 199,
    category: 'sports',
    q: 'What is the difference between Published and Public?',
    a: "An unpublished meet is a draft that only staff can see. Publishing it (Publish on the meet's Overview) puts it in the Explore feed for your school's parents, students and staff, and opens its house award voting. Public, ticked in the meet's details on Overview, goes further: once the meet is published, other schools and visitors to your website can watch it too.",
  },
  {
    id: 200,
    category: 'sports',
    q: 'How do I enter results, and how are points worked out?',
    a: "Open the meet, choose Enter results and pick the event; give each athlete a Position (two athletes with the same position tie) and, if you like, the time, distance or score, then click Save results. Each place scores the points set under Points for each place on Overview; places beyond that list, and guests, score nothing, though guests can still win medals. Standings, medals and the scoreboard are worked out on the school's server; changing the points table rescores results already entered, and saving with every athlete placed marks the event completed.",
  },
  {
    id: 201,
    category: 'sports',
    q: 'Who can enter results? How do I let a teacher help on the day?',
    a: 'The administrator and sports officials can add events and athletes, set heats and lanes and enter results in any meet; everyone else on staff can look but not change anything. Make a teacher an official, or give them a weekly duty that carries the sports right only while it runs. Both need a connection.',
    steps: [
      'Open the meet from Sports Day on the Home page and choose Officials.',
      'Find the person with Search staff and tick Official. They then run meets from Interhouse Sports in their own sidebar.',
      'For the day only, open Staff, choose Duties, click New Duty and choose Every week.',
      'Choose the person, the weekday and the From and Until dates, and tick Run interhouse sports under What may they do while this duty runs?',
      'Click Add to rota. On that day the Officials page shows them as On sports duty today.',
    ],
  },
  {
    id: 202,
    category: 'sports',
    q: 'How do guests from invited schools work?',
    a: "On the meet's Athletes page, list the schools sending guests under Invited schools, then add each guest under Add someone else with their first and last name, gender, the house None (a guest) and their Invited school. Guests can be entered in events and win medals, but they score no house points. Someone without a student record can be added the same way with a house, and then scores for it.",
  },
  {
    id: 203,
    category: 'sports',
    q: 'How do house award votes work?',
    a: "House awards are titles people vote a house for, such as Best Marching House. On the meet's House awards page fill in New award with a name and Who can vote: signed-in users only (parents, students, staff) or anyone, including website visitors. Voting happens in the apps, and on your website when anyone may vote, once the meet is published; the page shows each house's votes, and Close voting or Reopen voting controls it. Website visitors are limited to one vote per device, so treat an open vote as a show of support rather than a strict count.",
  },
  {
    id: 204,
    category: 'sports',
    q: 'How do I show the scores on a projector or TV?',
    a: "Open the meet and choose Big screen on the computer connected to the projector or TV. It moves on by itself every 12 seconds between House standings, the Medal table and the latest event's results; Next moves on, Pause stops it and Full screen fills the screen. It follows results as they are entered, so it needs a connection.",
  },
  {
    id: 205,
    category: 'sports',
    q: 'Do sports points count toward the House Cup?',
    a: "Only when the meet says so: on the meet's Overview tick Add each house's points from this meet to the term's House Cup and click Save changes. The houses' points from the meet then count in the House Cup on Student Engagement → Houses; places won by guests add nothing. Deleting the meet takes its points off the House Cup again.",
  },
  {
    id: 206,
    category: 'sports',
    q: 'How do I set up heats and lanes for an event?',
    a: 'When an event has more athletes than lanes, split it into heats and give each athlete a lane. A lane can be used once in each heat, and saving is blocked while two athletes share one. It needs a connection.',
    steps: [
      'Enter the athletes in the event first (Events, click the event, Enter an athlete).',
      'Open Heats & lanes and choose the event.',
      'Under Heats give a name (or keep the one offered) and click Add heat for each heat; Add a Final adds the final.',
      "Click Spread across heats to share the athletes out, or choose each athlete's heat yourself.",
      'Click Number the lanes, or type each lane, then click Save start list.',
    ],
  },
  {
    id: 207,
    category: 'sports',
    q: "Why can't I edit the meet's post in TVH Social?",
    a: "A sports meet creates and keeps its own post in TVH Social, so that post shows Open the sports meet instead of Edit. Change the meet itself (its name, dates, description, cover photo, Public) on the meet's Overview. Deleting the meet takes its post out of the Explore feed.",
  },
];
