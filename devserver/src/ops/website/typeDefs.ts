import { enumTypeDef } from '../../graphql/enumType.js';
import { WEBSITE_ITEM_KINDS } from './website.js';
import { SUBMISSION_STATUSES, SUBMISSION_TYPES } from './websiteInbox.js';
// The website domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const websiteTypeDefs = /* GraphQL */ `
  type SchoolWebsite {
    canChangeSettings: Boolean
    id: ID
    enabled: Boolean
    subdomain: String
    customDomains: [SchoolWebsiteCustomDomains]
    draft: SchoolWebsiteContent
    publishedAt: String
    draftUpdatedAt: String
    hasUnpublishedChanges: Boolean
    siteUrl: String
    previewUrl: String
  }

  type SchoolWebsiteCustomDomains {
    domain: String
    status: String
    addedAt: String
    verifiedAt: String
  }

  type SchoolWebsiteContent {
    tagline: String
    heroSlides: [SchoolWebsiteContentHeroSlides]
    welcome: SchoolWebsiteContentWelcome
    aboutHtml: String
    historyHtml: String
    anthemHtml: String
    mission: String
    vision: String
    coreValues: [String]
    leadership: [SchoolWebsiteContentLeadership]
    gallery: [SchoolWebsiteContentGallery]
    academicsHtml: String
    admissions: SchoolWebsiteContentAdmissions
    pages: [SchoolWebsiteContentPages]
    contact: SchoolWebsiteContentContact
    socials: SchoolWebsiteContentSocials
    sections: SchoolWebsiteContentSections
    theme: SchoolWebsiteContentTheme
    seo: SchoolWebsiteContentSeo
  }

  type SchoolWebsiteContentHeroSlides {
    id: JSON
    image: JSON
    heading: JSON
    subheading: JSON
    ctaLabel: JSON
    ctaHref: JSON
  }

  type SchoolWebsiteContentWelcome {
    name: String
    title: String
    photo: String
    messageHtml: String
  }

  type SchoolWebsiteContentLeadership {
    id: ID
    name: String
    title: String
    photo: String
    bioHtml: String
    order: Float
  }

  type SchoolWebsiteContentGallery {
    id: JSON
    title: JSON
    description: JSON
    images: [SchoolWebsiteContentGalleryImages]
  }

  type SchoolWebsiteContentGalleryImages {
    id: JSON
    url: JSON
    caption: JSON
  }

  type SchoolWebsiteContentAdmissions {
    isOpen: Boolean
    processHtml: String
    requirementsHtml: String
    showFees: Boolean
  }

  type SchoolWebsiteContentPages {
    id: ID
    slug: String
    title: String
    bodyHtml: String
    inNav: Boolean
    order: Float
  }

  type SchoolWebsiteContentContact {
    email: String
    phone: String
    whatsapp: String
    officeHours: String
  }

  type SchoolWebsiteContentSocials {
    facebook: String
    instagram: String
    x: String
    youtube: String
    linkedin: String
    tiktok: String
  }

  type SchoolWebsiteContentSections {
    showStats: Boolean
    showAcademics: Boolean
    showAdmissions: Boolean
    showFacilities: Boolean
    showGallery: Boolean
    showNews: Boolean
    showEvents: Boolean
    showSports: Boolean
    showPolicies: Boolean
    showAchievements: Boolean
    showResultChecker: Boolean
    showPortal: Boolean
  }

  type SchoolWebsiteContentTheme {
    primary: String
    secondary: String
    font: String
    layout: String
  }

  type SchoolWebsiteContentSeo {
    title: String
    description: String
    ogImage: String
  }

  type WebsiteItem {
    id: ID
    kind: String
    title: String
    subtitle: String
    image: JSON
    date: String
    isPublic: Boolean
  }

  type SchoolSiteSubmissionPage {
    items: [SchoolSiteSubmissionPageItems]
    total: Int
    newCount: Int
    page: Int
    hasMore: Boolean
  }

  type SchoolSiteSubmissionPageItems {
    id: ID
    type: String
    name: String
    email: String
    phone: String
    subject: String
    message: String
    childFirstName: String
    childLastName: String
    childDob: String
    childSex: JSON
    classSought: String
    previousSchool: String
    status: String
    staffNote: String
    createdAt: String
  }

  type SchoolSiteSubmission {
    id: ID
    status: String
    staffNote: String
  }

  input SchoolWebsiteContentInput {
    tagline: String
    leadership: [JSON]
    mission: String
    theme: JSON
    coreValues: [String]
    gallery: [JSON]
    secret: String
    pages: [JSON]
    heroSlides: [JSON]
    welcome: JSON
    vision: String
    sections: JSON
    contact: JSON
    socials: JSON
    seo: JSON
    aboutHtml: String
    historyHtml: String
    anthemHtml: String
  }

  input SchoolWebsiteSettingsInput {
    enabled: Boolean
    subdomain: String
  }

  ${enumTypeDef(
    'WebsiteItemKind',
    WEBSITE_ITEM_KINDS,
    'The kind of the school records its website may show.',
  )}

  ${enumTypeDef(
    'SchoolSiteSubmissionType',
    SUBMISSION_TYPES,
    'What a visitor sent through the school website.',
  )}

  ${enumTypeDef(
    'SchoolSiteSubmissionStatus',
    SUBMISSION_STATUSES,
    'Where the school stands with a website submission.',
  )}

  extend type Query {
    schoolWebsite: SchoolWebsite
    websiteItems(kind: WebsiteItemKind): [WebsiteItem]
    schoolSiteSubmissions(
      type: SchoolSiteSubmissionType
      status: SchoolSiteSubmissionStatus
      page: Int
      limit: Int
    ): SchoolSiteSubmissionPage
  }

  extend type Mutation {
    saveSchoolWebsiteDraft(input: SchoolWebsiteContentInput): SchoolWebsite
    publishSchoolWebsite: SchoolWebsite
    discardSchoolWebsiteDraft: SchoolWebsite
    updateSchoolWebsiteSettings(input: SchoolWebsiteSettingsInput): SchoolWebsite
    addSchoolWebsiteDomain(domain: String): SchoolWebsite
    removeSchoolWebsiteDomain(domain: String): SchoolWebsite
    rotateSchoolWebsitePreviewToken: SchoolWebsite
    setWebsiteVisibility(kind: WebsiteItemKind, id: ID, isPublic: Boolean): Boolean
    updateSchoolSiteSubmission(
      id: ID
      status: SchoolSiteSubmissionStatus
      staffNote: String
    ): SchoolSiteSubmission
  }
`;
