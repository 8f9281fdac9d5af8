import type { HelpEntry } from '../types';

export const awardsEntries: HelpEntry[] = [
  {
    id: 111,
    category: 'awards',
    q: 'How are award recommendations generated?',
    a: 'From the records on this computer, so they work offline. Open the “Awards & Achievements” tile on the Home page and click “Assign” on an award. If the award is based on something measurable (punctuality, attendance, a subject average, the overall average or behaviour, read from its “Based on” field and title), “Recommended nominees” ranks the people it applies to for the session and term you choose, from attendance, grades, behaviour points and disciplinary records, and you pick the winner; “Auto-pick winner” selects the top of the ranking for you to confirm. Awards with nothing to measure offer “Manual pick” and “Voting / poll” only.',
  },
  {
    id: 112,
    category: 'awards',
    q: 'How does voting work?',
    a: "Open the “Voting & Polls” tile on the Home page (or the Voting tab under Awards) and click “New Vote Session”. Give it a title, choose who votes and is nominated, how it is decided, an optional linked award, the voting window and the nominees, and click “Open Vote Session”; an award's “Assign” dialog can also open one with “Voting / poll”. People cast their votes in their own apps, and this screen shows the tally. Open a session to disqualify a nominee or click “Conclude & Declare Winner”; a winner of an award-linked session becomes the award's holder. Offline, a session can only be concluded after voting has closed, and a tie needs you to pick the winner.",
  },
  {
    id: 113,
    category: 'awards',
    q: 'Can I customize award categories?',
    a: 'Yes. Every award has a free-text Category, so you can use your own, such as “Character Awards”. Click “New Award” (or “Edit” on an award) on the Awards page and type a new category or pick one you have used before; fill in the title, description, who it applies to, what it is based on and, for a best-in-subject award, the subject. The “All categories” filter then lists awards by category. Awards are saved offline and synced when you are back online.',
  },
];
