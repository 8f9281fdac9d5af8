// The meet's frame: the section header "INTERHOUSE SPORTS" with the meet's own tabs beside the
// routed page. The tree sits under all three role areas, so the tabs are built from where the
// meet is rather than from the shell's one-base section table.
import {
  ArrowLeft,
  CalendarRange,
  ClipboardList,
  Flag,
  LayoutDashboard,
  Medal,
  Monitor,
  Shield,
  Trophy,
  Users,
  Vote,
} from 'lucide-react';
import { useMemo } from 'react';
import { useLocation, useNavigate, useResolvedPath } from 'react-router-dom';
import { SplitScreen, type NavItem } from '@/ui/layout/SplitScreen';
import { SportsMeetProvider, useSportsMeet } from './SportsMeetProvider';

const TABS: [string, string, NavItem['icon'], boolean][] = [
  ['overview', 'Overview', LayoutDashboard, false],
  ['houses', 'Houses', Shield, false],
  ['events', 'Events', CalendarRange, false],
  ['athletes', 'Athletes', Users, false],
  ['heats', 'Heats & lanes', Flag, false],
  ['results', 'Enter results', ClipboardList, false],
  ['awards', 'House awards', Vote, false],
  ['officials', 'Officials', Medal, true],
  ['scoreboard', 'Scoreboard', Trophy, false],
  ['display', 'Big screen', Monitor, false],
];

function MeetFrame() {
  const { access } = useSportsMeet();
  const navigate = useNavigate();
  const base = useResolvedPath('.').pathname.replace(/\/$/, '');
  const { pathname } = useLocation();
  const navs = useMemo<NavItem[]>(() => {
    const here = pathname.slice(base.length).split('/').filter(Boolean)[0] ?? 'overview';
    return [
      {
        name: 'All meets',
        icon: ArrowLeft,
        disableActive: true,
        onClick: () => navigate(base.slice(0, base.lastIndexOf('/'))),
      },
      ...TABS.filter(([, , , setupOnly]) => !setupOnly || access.canSetup).map(
        ([key, name, icon]): NavItem => ({
          name,
          icon,
          isActive: () => here === key,
          onClick: () => navigate(`${base}/${key}`),
        }),
      ),
    ];
  }, [access.canSetup, base, navigate, pathname]);
  return <SplitScreen header="INTERHOUSE SPORTS" navs={navs} />;
}

export function SportsMeetLayout() {
  return (
    <SportsMeetProvider>
      <MeetFrame />
    </SportsMeetProvider>
  );
}
