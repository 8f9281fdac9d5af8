import type { HelpEntry } from '../types';

export const facilitiesEntries: HelpEntry[] = [
  {
    id: 114,
    category: 'facilities',
    q: 'How do I manage library book loans?',
    a: 'Open “Facilities & Equipment” in the sidebar and choose Library. Add titles with “Add book” (this works offline). To lend, click “Borrow” on a book, choose Student or Staff, find the borrower, set the “Due date” and click “Confirm loan”; to take a book back, click “Return” under it, choose its condition and click “Confirm return” (or “Mark as lost”). The “On loan” and “Overdue” tabs list books that are out, and the figures show titles, available copies, loans and overdue books. Lending and returning need a connection. Staff with “Manage Library” do the same from their “Library” screen.',
  },
  {
    id: 115,
    category: 'facilities',
    q: 'How does live vehicle tracking work in Transport?',
    a: "The drivers' phone app reports each vehicle's trips and positions to the school's server, and the sync brings them to this computer; this application does not record trips itself. Open “Facilities & Equipment” and choose “Transportation Assets”: the “Fleet map” shows each vehicle as a pin (parked or on a trip) with a trail of its reported positions, and each vehicle card shows “Trip in progress”, its last known place or “Idle”. Open a vehicle for its location, recent trips and movement log. Offline you see the last copy synced, and the map background may not load.",
  },
  {
    id: 116,
    category: 'facilities',
    q: 'How do I add or edit a vehicle?',
    a: 'Open “Facilities & Equipment”, choose “Transportation Assets” and click “Add vehicle”, or open a vehicle and click “Edit”. Fill in the name, registration number and seats (required), the status, route, odometer, last inspection and a description, then click “Add vehicle” or “Save changes”. This works offline and syncs later; deleting a vehicle needs a connection. Drivers and other staff are assigned to vehicles on the “Transport” screen of staff with “Manage Transport”.',
  },
  {
    id: 117,
    category: 'facilities',
    q: 'How do I record and track maintenance issues?',
    a: 'Open “Facilities & Equipment” and choose “Maintenance Logs”, then click “Log an issue”: pick the type (facility, equipment, vehicle or hostel room) and the item, describe the issue, set its status and date, and click “Log issue”. An open issue on a facility or equipment unit marks it as under maintenance until you set it back to available on its own page. Filter the logs by status or type or search them, and use “Resolve”, “Edit” or “Delete” on each. This works offline and syncs when you are back online.',
  },
  {
    id: 118,
    category: 'facilities',
    q: 'How do I set when a facility can be used for lessons?',
    a: "Use “Facility Availability”: open Timetables from the “Timetables” tile on the Home page and choose “Shared Facilities” (or edit the facility and use its “Lesson availability” section). A facility left on “Any period” can be picked for any period it is not already booked. Availability follows the school's periods, and changes made offline are sent when you are back online.",
    steps: [
      'Click “Edit” beside the facility.',
      'Turn on “Only allow lessons at set times”.',
      "Click periods to open or close them, or click a day's name for the whole day.",
      'If a period is only partly open, choose “Open whole period” or “Close it”.',
      'Click “Save availability”.',
    ],
  },
  {
    id: 119,
    category: 'facilities',
    q: "Why can't a class teacher pick a facility for a lesson?",
    a: "The timetable builder only lists facilities that are open and free in that period. A facility is left out when it is outside its lesson times in “Facility Availability” or is already booked by another class then, and the builder says how many are hidden. If no facilities show at all, none have been added yet or they have not reached the teacher's computer, so add them under “Facilities & Equipment” and have the teacher connect. Offline, bookings cannot be checked and are checked again when the timetable is submitted.",
  },
  {
    id: 120,
    category: 'facilities',
    q: 'How do I allocate hostel rooms?',
    a: "Open “Facilities & Equipment” and choose Hostel. Create wards with “New ward”, open a ward and add rooms with “Add room” (room number, floor and capacity). A room that is available and has a free bed shows “Allocate”: enter the student's record ID under “Student ID” and click “Allocate”. Each room lists its occupants with “Vacate” to free a bed, and shows how many beds are taken. These changes are made on the server, so they need a connection. Staff with “Manage Hostel” can do the same from their “Hostel” screen.",
  },
];
