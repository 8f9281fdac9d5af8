// The website editor's frame: the side list of its screens beside the routed screen, over one
// shared copy of the site. Under a staff member's delegated area the frame routes its own
// screens (that area gives it one line), and "Result PINs" is the administrator's alone.
import {
  FileText,
  Globe,
  Home,
  Images,
  Inbox,
  Info,
  KeyRound,
  LayoutDashboard,
  ListChecks,
  Palette,
} from 'lucide-react';
import { useMemo, type ComponentType } from 'react';
import { Route, Routes, useLocation, useNavigate } from 'react-router-dom';
import { SplitScreen, type NavItem } from '@/ui/layout/SplitScreen';
import { WebsiteProvider } from '../WebsiteProvider';
import { AboutPage } from './AboutPage';
import { AdmissionsPage } from './AdmissionsPage';
import { ExtraPagesPage } from './ExtraPagesPage';
import { GalleryPage } from './GalleryPage';
import { HomePage } from './HomePage';
import { InboxPage } from './InboxPage';
import { ItemsPage } from './ItemsPage';
import { LookPage } from './LookPage';
import { OverviewPage } from './OverviewPage';
import { PinsPage } from './PinsPage';

interface Screen {
  key: string;
  name: string;
  icon: NavItem['icon'];
  Page: ComponentType;
  adminOnly?: true;
}

export const WEBSITE_SCREENS: readonly Screen[] = [
  { key: 'overview', name: 'Overview', icon: LayoutDashboard, Page: OverviewPage },
  { key: 'home', name: 'Home page', icon: Home, Page: HomePage },
  { key: 'about', name: 'About', icon: Info, Page: AboutPage },
  { key: 'admissions', name: 'Academics & admissions', icon: FileText, Page: AdmissionsPage },
  { key: 'gallery', name: 'Gallery', icon: Images, Page: GalleryPage },
  { key: 'pages', name: 'Extra pages', icon: Globe, Page: ExtraPagesPage },
  { key: 'items', name: 'On the website', icon: ListChecks, Page: ItemsPage },
  { key: 'look', name: 'Look & settings', icon: Palette, Page: LookPage },
  { key: 'inbox', name: 'Inbox', icon: Inbox, Page: InboxPage },
  { key: 'pins', name: 'Result PINs', icon: KeyRound, Page: PinsPage, adminOnly: true },
];

const MARK = '/website';

function Frame({ asStaff }: { asStaff: boolean }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const at = pathname.indexOf(MARK);
  const base = at < 0 ? pathname : pathname.slice(0, at + MARK.length);
  const screens = WEBSITE_SCREENS.filter((s) => !asStaff || !s.adminOnly);
  const navs = useMemo<NavItem[]>(() => {
    const here = pathname.slice(base.length).split('/').filter(Boolean)[0] ?? 'overview';
    return screens.map((s) => ({
      name: s.name,
      icon: s.icon,
      isActive: () => here === s.key,
      onClick: () => navigate(`${base}/${s.key}`),
    }));
  }, [base, navigate, pathname, screens]);
  if (!asStaff) return <SplitScreen header="SCHOOL WEBSITE" navs={navs} />;
  return (
    <SplitScreen header="SCHOOL WEBSITE" navs={navs}>
      <Routes>
        <Route index element={<OverviewPage />} />
        {screens.map(({ key, Page }) => (
          <Route key={key} path={key} element={<Page />} />
        ))}
      </Routes>
    </SplitScreen>
  );
}

export function WebsiteLayout({ asStaff = false }: { asStaff?: boolean }) {
  return (
    <WebsiteProvider>
      <Frame asStaff={asStaff} />
    </WebsiteProvider>
  );
}
