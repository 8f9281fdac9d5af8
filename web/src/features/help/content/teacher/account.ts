import type { HelpEntry } from '../types';

export const accountEntries: HelpEntry[] = [
  {
    id: 1,
    category: 'account',
    q: 'What is School Memory?',
    a: 'School Memory keeps what your school has decided and learned (decisions, lessons learned, problems that keep coming back, what was tried and how it turned out) so it is not lost when staff move on. Open “School Memory” in the sidebar; it needs an internet connection. The “Entries” tab lists what you may see (some entries are kept for the admin and leads) and can be searched by text, kind and tag, and “Recurring problems” groups entries about the same thing. Click “Write an entry” to add what you know; you can change or remove the entries you wrote.',
  },
  {
    id: 2,
    category: 'account',
    q: 'How do I change my password?',
    a: "Click “Settings” at the top of the screen and go to “Security”. Under “Change Password” type your current password, the new one (at least 8 characters) and the new one again in “Confirm new password”, then click “Update Password”. The password is changed on the school's server, so this needs an internet connection. Your saved work on this computer then follows the new password, so use the new one when you unlock or sign in offline.",
  },
  {
    id: 3,
    category: 'account',
    q: 'How do I update my profile photo or contact details?',
    a: 'Click “Settings” at the top and open “Profile”, then click “Edit”. Choose a picture under “Profile Photo” (smaller than 2 MB), change your title, name, phone or other details, and click “Save Profile”. Your home address is under “Personal Info” and the person to call for you under “Emergency Contact”; each section has its own “Edit” button. Changes made offline are kept on this computer and sent when you reconnect, and a photo chosen offline is uploaded once you are back online.',
  },
  {
    id: 4,
    category: 'account',
    q: "I'm locked out after being idle — what happened?",
    a: "The app locks itself after 15 minutes without any activity, so nobody can read your school's records on a computer left unattended. Nothing is lost: your work stays saved on this computer. Type your password in the box that covers the screen and click the arrow (“Unlock”) to carry on where you were; this works without an internet connection. The “Logout” button on that box signs you out instead, which clears this computer's copy, so don't use it while changes are still waiting to be sent.",
  },
  {
    id: 5,
    category: 'account',
    q: 'How do I add my signature?',
    a: 'Your signature is printed on the report cards of the class you are class teacher of. You add it under “Signature” in your settings, by drawing it or from a photo; this needs an internet connection.',
    steps: [
      'Click “Settings” at the top of the screen and choose “Signature”.',
      'Click “Draw signature” and sign inside the box with your mouse, pen or finger.',
      'Click “Use this signature” to save it, or “Clear” to start again.',
      'Or click “Upload a photo” and pick a photo of your signature in dark ink on plain white paper; the background is removed for you.',
      'To take your signature off, click “Remove”.',
    ],
  },
  {
    id: 6,
    category: 'account',
    q: 'Where can I see my own numbers?',
    a: "Open “My Analytics” in the sidebar. It shows your own work only, worked out by the school's server: your attendance, your teaching (assignments you set, work handed in and graded) and your duties. Choose “This term”, “This session” or “All time” under “Period”; “CSV” and “Download PDF” save the numbers as files. It needs an internet connection. Your “Dashboard” also shows quick figures: “Students” in your class, “Questions”, “Assignments”, “Lesson Notes”, “Attendance rate” and “Subjects”.",
  },
  {
    id: 7,
    category: 'account',
    q: 'What is the Admin entry in my sidebar?',
    a: "“Admin” appears when your school's administrator has asked you to look after part of the school, such as fees, the library, the hostel, the website, attendance reports or school continuity. Open it to see a card for each screen you have been given; click a card to open it and “← Admin” to come back. These screens need an internet connection. If you expect a screen that isn't there, ask your administrator to give you the permission for it; without any, the page says “You have not been given any admin work yet.”",
  },
  {
    id: 8,
    category: 'account',
    q: 'What is "Assigned to you" on my home page?',
    a: "“Assigned to you” lists the jobs from the school's Control Room that your administrator has given to you, for example a class register not taken or a report that is late, each with its deadline (“Due …”, or “Was due …” when it is overdue) and its status. Click “Open” to go to the screen where you fix it, or “Details” to add a note, mark it in progress or, when the item allows it, mark it done. The list only shows while you are online and you have at least one item; it is hidden otherwise.",
  },
];
