import type { HelpEntry } from '../types';

export const attendanceEntries: HelpEntry[] = [
  {
    id: 29,
    category: 'attendance',
    q: 'How do I sign in for the day?',
    a: "Open “Attendance” in the sidebar and, on the “Today” tab, click “Sign In” when you arrive; click “Sign Out” when you leave. Signing in needs an internet connection. If your school checks where you are, the app asks the computer for its location; a computer estimates it from Wi-Fi, which can be hundreds of metres out, so if sign-in says you're too far from school, sign in from the TVH mobile app instead. Once you have signed in and out the card reads “Attendance complete for today”.",
  },
  {
    id: 30,
    category: 'attendance',
    q: 'I forgot to sign out yesterday — what happens?',
    a: "Yesterday stays recorded as a day you signed in, with no sign-out time and no hours worked; your “History” tab shows “—” in those columns. You can't sign out for a past day here: “Sign Out” is only offered for today's record, and today starts fresh with “Sign In”. If the record needs putting right, ask your school administrator, who keeps the staff register.",
  },
  {
    id: 31,
    category: 'attendance',
    q: 'Why was I marked late?',
    a: "Your school sets the time after which a sign-in counts as late, and the school's server marks you late when you sign in after it. You can see the time on the “Today” tab of “Attendance” in the “School Schedule” card under “Late after” (with “Absent after” and “Close time”). A late day shows “Late arrival” on the Today card and a late dot in your History. If you were late for a good reason, tell your school administrator.",
  },
  {
    id: 32,
    category: 'attendance',
    q: 'Can I mark myself as on leave or excused in advance?',
    a: 'Not in advance: “Mark On Leave” and “Mark Excused” on the “Today” tab of “Attendance” mark today only, and only before you have signed in. Click one, add a reason if you like and click “Confirm”; this needs an internet connection. For days ahead, tell your school administrator beforehand, so that cover can be arranged for your lessons.',
  },
  {
    id: 33,
    category: 'attendance',
    q: 'How do I explain a movement or ask permission to leave school?',
    a: 'Open “Attendance” in the sidebar and the “Movement Log” tab; it needs an internet connection. Under “Movements” you see the entries and exits the phone app recorded: click “Add a reason” on one, type what it was for and tick “Ask the admin to approve it” if it needs approval, then click “Save” (or “Save and ask”). To ask before you go, click “Ask to leave”, fill in “Leaving at”, “Back by (optional)” and “Reason” and click “Send request”; “My requests” shows the answer, and “Withdraw request” takes back one still waiting.',
  },
];
