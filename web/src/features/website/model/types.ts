// The website record as the server sends it.

export interface HeroSlide {
  id?: string;
  image: string;
  heading: string;
  subheading: string;
  ctaLabel: string;
  ctaHref: string;
}

export interface Leader {
  id?: string;
  name: string;
  title: string;
  photo: string;
  bioHtml: string;
  order?: number;
}

export interface AlbumPhoto {
  id?: string;
  url: string;
  caption: string;
}

export interface Album {
  id?: string;
  title: string;
  description: string;
  images: AlbumPhoto[];
}

export interface CustomPage {
  id?: string;
  slug: string;
  title: string;
  bodyHtml: string;
  inNav: boolean;
  order?: number;
}

export const SECTION_SWITCHES = [
  ['showStats', 'Quick facts on the home page (students, staff, classes)'],
  ['showAcademics', 'Academics page'],
  ['showAdmissions', 'Admissions page'],
  ['showFacilities', 'Facilities'],
  ['showGallery', 'Gallery'],
  ['showNews', 'News & announcements'],
  ['showEvents', 'Events'],
  ['showSports', 'Interhouse sports (public meets)'],
  ['showPolicies', 'Policies'],
  ['showAchievements', 'Achievements'],
  ['showResultChecker', 'Result checker (scratch-card PINs)'],
  ['showPortal', 'Student & parent portal (sign in to see report cards)'],
] as const;

export type SectionKey = (typeof SECTION_SWITCHES)[number][0];

export interface WebsiteContent {
  tagline: string;
  heroSlides: HeroSlide[];
  welcome: { name: string; title: string; photo: string; messageHtml: string };
  aboutHtml: string;
  historyHtml: string;
  anthemHtml: string;
  mission: string;
  vision: string;
  coreValues: string[];
  leadership: Leader[];
  gallery: Album[];
  academicsHtml: string;
  admissions: { isOpen: boolean; processHtml: string; requirementsHtml: string; showFees: boolean };
  pages: CustomPage[];
  contact: { email: string; phone: string; whatsapp: string; officeHours: string };
  socials: {
    facebook: string;
    instagram: string;
    x: string;
    youtube: string;
    linkedin: string;
    tiktok: string;
  };
  sections: Record<SectionKey, boolean>;
  theme: { primary: string; secondary: string; font: string; layout: string };
  seo: { title: string; description: string; ogImage: string };
}

export interface CustomDomain {
  domain: string;
  status: string;
  addedAt: string | null;
  verifiedAt: string | null;
}

export interface SchoolWebsite {
  canChangeSettings: boolean;
  id: string;
  enabled: boolean;
  subdomain: string | null;
  customDomains: CustomDomain[];
  draft: Partial<WebsiteContent> | null;
  publishedAt: string | null;
  draftUpdatedAt: string | null;
  hasUnpublishedChanges: boolean;
  siteUrl: string | null;
  previewUrl: string | null;
}
