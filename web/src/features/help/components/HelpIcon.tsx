import { LineIcon } from '@/ui/kit';

// The help pages' one icon set: small line drawings on a 24-unit grid in the text colour.
const PATHS = {
  grid: 'M4 4h6v6H4zM14 4h6v6h-6zM4 14h6v6H4zM14 14h6v6h-6z',
  flag: 'M5 21V4M5 4h11l-2 4 2 4H5',
  student: 'M2 9l10-5 10 5-10 5zM6 11v5c3 2.5 9 2.5 12 0v-5M22 9v6',
  people:
    'M9 11a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7zM2 20c0-3.5 3-6 7-6s7 2.5 7 6M16 4.5a3.5 3.5 0 0 1 0 6.5M18 14c2.5.8 4 3 4 6',
  badge: 'M4 6h16v14H4zM9 3h6v4H9zM9 12a2 2 0 1 0 4 0 2 2 0 0 0-4 0M7.5 17c1-1.5 5-1.5 7 0',
  calendar: 'M4 6h16v14H4zM4 10h16M8 3v5M16 3v5',
  book: 'M4 5c3-1.5 6-1.5 8 0v15c-2-1.5-5-1.5-8 0zM12 5c2-1.5 5-1.5 8 0v15c-3-1.5-6-1.5-8 0',
  check: 'M4 12.5l5 5L20 6.5',
  pen: 'M4 20l4-1L19 8l-3-3L5 16zM14 7l3 3',
  chart: 'M4 20V4M4 20h16M8 16v-5M12 16V8M16 16v-8',
  award: 'M12 15a5.5 5.5 0 1 0 0-11 5.5 5.5 0 0 0 0 11zM8.5 13.5L7 21l5-2.5 5 2.5-1.5-7.5',
  star: 'M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1-4.4-4.3 6.1-.9z',
  wallet: 'M3 7h16v13H3zM3 7l12-3v3M15 13.5h3',
  building: 'M4 21V5l8-2v18M12 8h8v13M4 21h16M7.5 8h1M7.5 12h1M7.5 16h1M15.5 12h1M15.5 16h1',
  globe:
    'M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18zM3 12h18M12 3c2.5 2.5 3.5 5.5 3.5 9s-1 6.5-3.5 9c-2.5-2.5-3.5-5.5-3.5-9s1-6.5 3.5-9',
  trophy:
    'M7 4h10v5a5 5 0 0 1-10 0zM7 6H4c0 3 1.5 4.5 3 4.5M17 6h3c0 3-1.5 4.5-3 4.5M12 14v4M8 21h8',
  gear: 'M12 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9L7 7M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1',
  sync: 'M20 11a8 8 0 0 0-14.5-4.5M4 4v3h3M4 13a8 8 0 0 0 14.5 4.5M20 20v-3h-3',
  clipboard: 'M6 5h12v16H6zM9 3h6v4H9zM9 12h6M9 16h4',
  user: 'M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM4 21c0-4 3.5-7 8-7s8 3 8 7',
  chevron: 'M9 6l6 6-6 6',
  search: 'M11 18a7 7 0 1 0 0-14 7 7 0 0 0 0 14zM16 16l5 5',
  chat: 'M4 5h16v11H9l-5 4z',
  cloudOff: 'M3 3l18 18M8 8a5 5 0 0 0-1 9.9h10M13 6.2a5 5 0 0 1 5 4.8 3.5 3.5 0 0 1 2.5 4.9',
  bulb: 'M9 18h6M10 21h4M12 3a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2.1h5c0-.9.4-1.6 1-2.1A6 6 0 0 0 12 3z',
} as const;

export type HelpIconName = keyof typeof PATHS;

export function HelpIcon({ name, className }: { name: HelpIconName; className?: string }) {
  return <LineIcon paths={[PATHS[name]]} className={className} />;
}
