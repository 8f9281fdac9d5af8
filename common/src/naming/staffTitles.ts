/** The honorifics offered in title fields, in the order they are offered. */
export const STAFF_TITLES = [
  'Mr',
  'Mrs',
  'Miss',
  'Ms',
  'Dr',
  'Prof',
  'Engr',
  'Rev',
  'Pastor',
  'Mallam',
  'Alhaji',
  'Hajia',
  'Chief',
] as const;
