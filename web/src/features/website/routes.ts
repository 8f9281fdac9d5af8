// The website editor's pages, by the page keys of the route table.
import { AboutPage } from './pages/AboutPage';
import { AdmissionsPage } from './pages/AdmissionsPage';
import { ExtraPagesPage } from './pages/ExtraPagesPage';
import { GalleryPage } from './pages/GalleryPage';
import { HomePage } from './pages/HomePage';
import { InboxPage } from './pages/InboxPage';
import { ItemsPage } from './pages/ItemsPage';
import { LookPage } from './pages/LookPage';
import { OverviewPage } from './pages/OverviewPage';
import { PinsPage } from './pages/PinsPage';
import { WebsiteLayout } from './pages/WebsiteLayout';

export const WEBSITE_PAGES = {
  'website-editor': WebsiteLayout,
  'website-overview': OverviewPage,
  'website-home': HomePage,
  'website-about': AboutPage,
  'website-admissions': AdmissionsPage,
  'website-gallery': GalleryPage,
  'website-pages': ExtraPagesPage,
  'website-items': ItemsPage,
  'website-look': LookPage,
  'website-inbox': InboxPage,
  'website-pins': PinsPage,
};
