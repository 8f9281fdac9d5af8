import type { HelpEntry } from '../types';

export const parentsEntries: HelpEntry[] = [
  {
    id: 165,
    category: 'parents',
    q: "How does a parent get access to their child's records?",
    a: "A parent sees a child in the parent app only through a parent link your school has approved or made. Either the parent signs up in the parent app with your school's join code and asks to be linked, and you approve the request, or you link their account yourself; a link you make is active at once. Parent Links works on the school's server, so it needs a connection.",
    steps: [
      'Open Students in the sidebar and choose Parents (Parent Links on the Home page opens it too).',
      'To let parents sign up themselves, give them the School join code shown at the top.',
      'Under Pending requests, check the parent and the child named, then click Approve, or Reject with an optional reason.',
      'To link a parent yourself, go to Link a parent to a student and choose Existing parent, or New parent account with a name, email and temporary password.',
      'Search for the student, choose the Relationship and click Create Link.',
      'Check that Allow parent access is on in Settings → System Configuration.',
    ],
  },
  {
    id: 166,
    category: 'parents',
    q: 'A parent has children at more than one school. What should they do?',
    a: 'Each school links parents only to its own students, so each of the schools approves or makes the link for its own child. For your school, the parent can ask to be linked with your school join code, or you link them on Students → Parents; when their account already appears under Existing parent, link that account rather than making a new one. How the parent app shows children from several schools is handled in the parent app, not here.',
  },
  {
    id: 167,
    category: 'parents',
    q: 'What can parents see and do in the Parent app?',
    a: "This application decides what reaches the parent app; the app itself is separate. Once a parent is linked to a child (Students → Parents) and Allow parent access is on in Settings, the school's server sends them the child's published terminal reports, weekly reports you send to parents, lesson notes you have approved, exam scores once released, announcements (which you can ask them to confirm), messages about the child and absence alerts. In the app they can also ask to be linked to a child, pay fees online once your payout account is set up, and agree to WhatsApp messages in their Profile.",
  },
  {
    id: 168,
    category: 'parents',
    q: "A parent says they can't see the report card. Why?",
    a: "A parent sees a terminal report only when it is published and they are linked to that child. Check on Reports & Results → Terminal Reports that the report is Reviewed or Acknowledged (a Submitted report is not published yet: use Mark reviewed or Publish all submitted); check on Students → Parents that the parent's request is not still under Pending requests; and check that Allow parent access is on in Settings → System Configuration. Once the report is published, Who has seen it on its card shows whether it reached the parent and whether they opened it.",
  },
  {
    id: 169,
    category: 'parents',
    q: "Why didn't a parent get the WhatsApp message?",
    a: "WhatsApp only goes to parents who agreed to it, from a WhatsApp number your school has chosen, with wording Meta has approved. Click Settings, go to Messaging (it needs a connection) and check that WhatsApp number is not None, that Attendance alerts to parents go by is set to WhatsApp (or WhatsApp, then SMS), that Report card ready or Announcements is ticked for those messages, and that no message is listed as not approved yet. Recent WhatsApp messages with Failed only ticked lists failed messages and their errors. On the student's page, WhatsApp messages shows whether each number agreed: Said no, or a STOP reply, means that number is not messaged, and only the parent can switch it back on.",
  },
  {
    id: 170,
    category: 'parents',
    q: 'How do I see which parents have seen an announcement or report?',
    a: "Open the announcement (Announcement under Create New on the Home page) or the published terminal report (Reports & Results → Terminal Reports) and click Who has seen it. It shows how many parents the item reached, how many opened it and how many acknowledged it, by class, and each parent with the channels used; filter with Not opened, Not acknowledged or App inbox only. Send a follow-up sends a reminder to the parents who haven't opened or acknowledged it, at most two a day for one item. It needs a connection, and the button shows only when the school's server lets you see these figures.",
  },
];
