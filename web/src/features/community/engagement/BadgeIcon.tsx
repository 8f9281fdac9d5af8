// The badge drawings by the icon names the server knows; any other name is drawn as a star.
import {
  BookOpen,
  CalendarCheck,
  Crown,
  Flag,
  Heart,
  Lightbulb,
  Medal,
  Ribbon,
  Rocket,
  School,
  Star,
  Trophy,
  type LucideIcon,
} from 'lucide-react';

const ICONS: Readonly<Record<string, LucideIcon>> = {
  'star-circle': Star,
  trophy: Trophy,
  medal: Medal,
  ribbon: Ribbon,
  crown: Crown,
  'rocket-launch': Rocket,
  'book-open-variant': BookOpen,
  'lightbulb-on': Lightbulb,
  heart: Heart,
  'flag-checkered': Flag,
  school: School,
  'calendar-check': CalendarCheck,
};

export function BadgeIcon({ name }: { name: string | null | undefined }) {
  const Icon = ICONS[name ?? ''] ?? Star;
  return <Icon size={20} aria-hidden />;
}
