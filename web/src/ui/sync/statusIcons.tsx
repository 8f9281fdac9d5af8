import { LineIcon } from '../kit/LineIcon';
import type { PillIcon } from './syncStatusTexts';

// Drawn for this application on a 24-unit grid.
const CLOUD = 'M7 18h10a4 4 0 0 0 .6-7.95A6 6 0 0 0 6.1 9.6 4.2 4.2 0 0 0 7 18z';

const PATHS: Record<PillIcon, string[]> = {
  cloud: [CLOUD],
  'cloud-off': [CLOUD, 'M9.5 11.5l5 5M14.5 11.5l-5 5'],
  warning: ['M12 3.5l9.5 16.5h-19z', 'M12 10v4.5M12 17v.5'],
  sync: ['M19 12a7 7 0 0 1-12.3 4.6M5 12a7 7 0 0 1 12.3-4.6', 'M17.5 3.5v4h-4M6.5 20.5v-4h4'],
  'cloud-up': [CLOUD, 'M12 16.5v-5.5M9.5 13.5l2.5-2.5 2.5 2.5'],
  'cloud-done': [CLOUD, 'M9 13.5l2 2 4-4'],
};

export function StatusIcon({ icon, className }: { icon: PillIcon; className?: string }) {
  return <LineIcon paths={PATHS[icon]} className={className} />;
}
