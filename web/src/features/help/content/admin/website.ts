import type { HelpEntry } from '../types';

export const websiteEntries: HelpEntry[] = [
  {
    id: 121,
    category: 'website',
    q: 'Can a staff member look after the website?',
    a: 'Yes. Give them the “Manage Website” permission on their staff record (or on a weekly duty). They then find “School Website” under “Admin” in their own sidebar and can edit every page, publish, choose what is shown and answer the inbox. Only you can switch the website on or off, change its address and domains, and make result PINs.',
  },
  {
    id: 122,
    category: 'website',
    q: 'How do I link my school to its website?',
    a: "Your website is hosted by the school's server at a TVH address you choose, and it shows only what you publish. Open “School Website” in the sidebar; the editor needs a connection.",
    steps: [
      'On Overview, under “Web address”, type the “TVH address” you want (lowercase letters, numbers and hyphens, e.g. greenfield-academy) and click “Change address”.',
      'Make sure “Website is switched on” is ticked under Switch.',
      'Fill in the Home page, About and the other screens, and click “Save draft” on each.',
      'Under “On the website”, switch on the facilities, events, announcements and policies visitors may see.',
      'Click “Preview draft” to check it, then “Publish website”. The live address shows under Status.',
    ],
  },
  {
    id: 123,
    category: 'website',
    q: 'How do I use our own domain (like www.ourschool.edu.ng)?',
    a: "You can show your website at a domain your school owns as well as at its TVH address. Only the school's admin can add domains, and it needs a connection.",
    steps: [
      'Open “School Website” in the sidebar and stay on Overview.',
      'Under “Your own domain”, type the domain, for example www.ourschool.edu.ng, and click “Add domain”.',
      'The TVH team sends you the DNS record; add it at the company you bought the domain from.',
      'Wait for the status to change from “Waiting to connect” to “Connected”. Until then visitors use the TVH address.',
    ],
  },
  {
    id: 124,
    category: 'website',
    q: 'My own domain still says “Waiting to connect”. What do I do?',
    a: "The domain is connected on the school's server once your domain registrar points it at TVH, and this screen then shows “Connected”. Check that the DNS record the TVH team sent you has been added at your registrar exactly as given; such changes can take a while to reach everyone. If it shows “Couldn't connect”, correct the record, remove the domain and add it again, or send the TVH team a message from “Still need help?” on this page. Your TVH address keeps working meanwhile.",
  },
  {
    id: 125,
    category: 'website',
    q: 'I changed something but the website still shows the old version. Why?',
    a: '“Save draft” only saves a draft: visitors see the website as it was last published. Open “School Website” and, on Overview, click “Publish changes”; “Unpublished changes” shows until you do. Use “Preview draft” to see the draft first, or “Discard unpublished changes” to go back to the live version. Facilities, events, announcements and policies appear only when they are switched on under “On the website”.',
  },
  {
    id: 126,
    category: 'website',
    q: "Why does my website say it isn't available?",
    a: "The website is switched off, or it has never been published. Open “School Website” and look at Overview: while “Website is switched on” is unticked, nobody can open the website, even after publishing. Tick it, then click “Publish website” if Status says “Never published”. Only the school's admin can switch the website on or off.",
  },
  {
    id: 127,
    category: 'website',
    q: 'Where do admission enquiries and contact messages from the website go?',
    a: "To the Inbox of “School Website”. It lists applications (the child's name and the class sought, with the details the parent gave) and messages from the contact form, with tabs All, Applications and Messages and a status filter. Set each item's status (New, Contacted, Admitted, Declined or Archived) and keep a private note that only your staff see. The inbox needs a connection, and staff with “Manage Website” can answer it too.",
  },
  {
    id: 128,
    category: 'website',
    q: 'How do parents and students check results on the website?',
    a: "With result checker cards. Turn on “Result checker (scratch-card PINs)” in “Look & settings” and publish. Then open “Result PINs” in “School Website”, set how many cards, the uses per card, the term, the expiry date and a label, click “Generate”, and print the cards or download them as a CSV. Parents enter the student ID with the card's serial and PIN on the website's “Check result” page to see published report cards. The Batches list shows how many cards were used and lets you disable a batch.",
  },
  {
    id: 129,
    category: 'website',
    q: 'Can I edit the website from my phone?',
    a: 'The website is edited in “School Website” in this application, on a computer with a connection. Staff you give “Manage Website” can edit it from their own sign-in, under “Admin”. Visitors, parents and students simply open the published website in their browser.',
  },
  {
    id: 130,
    category: 'website',
    q: 'We already have our own website. Can it show our TVH content?',
    a: 'Yes. Your existing website can use an API key to read the content you publish under School Website: pages, facilities, events, news and policies. The key only reads what you have made public, and the person who manages your website adds it there.',
    steps: [
      'Open Settings and go to “Integration & API”.',
      'Turn on “Enable API access” and click “Save”.',
      'Click “Regenerate key” while online, then “Copy key”. It is shown only once; if it is lost, regenerate it and the old key stops working.',
      'Give the key to whoever manages your website.',
      "If your website calls TVH from visitors' browsers, add its address under “Allowed Origins” and click “Save”.",
    ],
  },
];
