import type { HelpEntry } from '../types';

export const sportsEntries: HelpEntry[] = [
  {
    id: 72,
    category: 'sports',
    q: 'What can I do in Interhouse Sports?',
    a: 'Open “Interhouse Sports” in the sidebar (it needs an internet connection) and click a meet. Everyone on staff can follow its overview, houses, events, athletes, heats, results, house awards, the “Scoreboard” and the “Big screen”. If your administrator has made you a sports official, or your duty today carries the “Manage sports” permission, you can also add athletes, manage events, set heats and lanes and enter results. Only the administrator creates meets and chooses officials.',
  },
  {
    id: 73,
    category: 'sports',
    q: "How do I enter an event's results as a sports official?",
    a: "Results are entered on the meet's “Enter results” tab while you are online; the school's server works out the points, medals and house standings.",
    steps: [
      'Open “Interhouse Sports” in the sidebar, click the meet and go to “Enter results”.',
      'Choose the event.',
      'For each athlete choose their finishing position, and type the time or distance if the event measures one.',
      'Give two athletes the same position for a tie; guests score no house points.',
      'Click “Save results”. When every athlete is placed, saving marks the event completed; “Undo” goes back to the saved results.',
    ],
  },
  {
    id: 74,
    category: 'sports',
    q: 'How do I put athletes into heats and lanes?',
    a: "As a sports official, open the meet's “Heats & lanes” tab and choose the event. Without heats everyone entered runs together; add heats when there are more athletes than lanes, with “Add heat” (and “Add a Final”). Then, in the “Start list”, choose each athlete's heat and lane and click “Save start list”; a lane can be used once in each heat, and you can leave one empty if it isn't decided. Athletes must first be entered in the event on the “Events” tab.",
  },
  {
    id: 75,
    category: 'sports',
    q: "I can't add a student as an athlete. Why?",
    a: "Check these in turn: only a sports official (or someone whose duty today carries the “Manage sports” permission) can add athletes, and everyone else sees the meet read-only. The meet's houses must be chosen first (“Choose the meet's houses (under Houses) before adding athletes.”). Search needs at least 2 letters of the name or the student ID, and the student needs a house (“Choose the house this student competes for.”) and a gender before you click “Add”. A student already in the meet shows “Added”. Interhouse Sports also needs an internet connection.",
  },
];
