/**
 * What a calendar entry made on the events page carries besides its title, so a seeded event is
 * one a school's computers can store. Spread it first: a fixture's own fields stand over it.
 */
export const CALENDAR_ENTRY = {
  description: 'On the school calendar',
  type: 'ACTIVITY',
  category: 'EXTRACURRICULAR',
  startDate: '2026-03-02',
} as const;
