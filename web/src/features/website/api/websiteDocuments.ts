import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AddSchoolWebsiteDomainAnswer,
  AddSchoolWebsiteDomainVariables,
  DiscardSchoolWebsiteDraftAnswer,
  DiscardSchoolWebsiteDraftVariables,
  GenerateResultPinsAnswer,
  GenerateResultPinsVariables,
  GetResultPinBatchesAnswer,
  GetResultPinBatchesVariables,
  GetResultPinsAnswer,
  GetResultPinsVariables,
  GetSchoolSiteSubmissionsAnswer,
  GetSchoolSiteSubmissionsVariables,
  GetSchoolWebsiteAnswer,
  GetSchoolWebsiteVariables,
  GetWebsiteItemsAnswer,
  GetWebsiteItemsVariables,
  PublishSchoolWebsiteAnswer,
  PublishSchoolWebsiteVariables,
  RemoveSchoolWebsiteDomainAnswer,
  RemoveSchoolWebsiteDomainVariables,
  RotateSchoolWebsitePreviewTokenAnswer,
  RotateSchoolWebsitePreviewTokenVariables,
  SaveSchoolWebsiteDraftAnswer,
  SaveSchoolWebsiteDraftVariables,
  SetResultPinBatchActiveAnswer,
  SetResultPinBatchActiveVariables,
  SetWebsiteVisibilityAnswer,
  SetWebsiteVisibilityVariables,
  UpdateSchoolSiteSubmissionAnswer,
  UpdateSchoolSiteSubmissionVariables,
  UpdateSchoolWebsiteSettingsAnswer,
  UpdateSchoolWebsiteSettingsVariables,
} from '@/sync/answers.generated';

// The school's public website: online only. The editor reads and writes the server's draft, the
// inbox reads what visitors sent, and result PINs are made on the server; nothing is stored in
// the local database.

export const WEBSITE_CONTENT_FIELDS = `
  fragment WebsiteContentFields on SchoolWebsiteContent {
    tagline
    heroSlides { id image heading subheading ctaLabel ctaHref }
    welcome { name title photo messageHtml }
    aboutHtml historyHtml anthemHtml mission vision coreValues
    leadership { id name title photo bioHtml order }
    gallery { id title description images { id url caption } }
    academicsHtml
    admissions { isOpen processHtml requirementsHtml showFees }
    pages { id slug title bodyHtml inNav order }
    contact { email phone whatsapp officeHours }
    socials { facebook instagram x youtube linkedin tiktok }
    sections {
      showStats showAcademics showAdmissions showFacilities showGallery showNews showEvents
      showSports showPolicies showAchievements showResultChecker showPortal
    }
    theme { primary secondary font layout }
    seo { title description ogImage }
  }
`;

export const SCHOOL_WEBSITE_FIELDS = `
  fragment SchoolWebsiteFields on SchoolWebsite {
    canChangeSettings id enabled subdomain
    customDomains { domain status addedAt verifiedAt }
    draft { ...WebsiteContentFields }
    publishedAt draftUpdatedAt hasUnpublishedChanges siteUrl previewUrl
  }
  ${WEBSITE_CONTENT_FIELDS}
`;

export const GET_SCHOOL_WEBSITE = parseWhenUsed<GetSchoolWebsiteAnswer, GetSchoolWebsiteVariables>(`
  query GetSchoolWebsite { schoolWebsite { ...SchoolWebsiteFields } }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const SAVE_SCHOOL_WEBSITE_DRAFT = parseWhenUsed<
  SaveSchoolWebsiteDraftAnswer,
  SaveSchoolWebsiteDraftVariables
>(`
  mutation SaveSchoolWebsiteDraft($input: SchoolWebsiteContentInput!) {
    saveSchoolWebsiteDraft(input: $input) { ...SchoolWebsiteFields }
  }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const PUBLISH_SCHOOL_WEBSITE = parseWhenUsed<
  PublishSchoolWebsiteAnswer,
  PublishSchoolWebsiteVariables
>(`
  mutation PublishSchoolWebsite { publishSchoolWebsite { ...SchoolWebsiteFields } }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const DISCARD_SCHOOL_WEBSITE_DRAFT = parseWhenUsed<
  DiscardSchoolWebsiteDraftAnswer,
  DiscardSchoolWebsiteDraftVariables
>(`
  mutation DiscardSchoolWebsiteDraft { discardSchoolWebsiteDraft { ...SchoolWebsiteFields } }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const UPDATE_SCHOOL_WEBSITE_SETTINGS = parseWhenUsed<
  UpdateSchoolWebsiteSettingsAnswer,
  UpdateSchoolWebsiteSettingsVariables
>(`
  mutation UpdateSchoolWebsiteSettings($input: SchoolWebsiteSettingsInput!) {
    updateSchoolWebsiteSettings(input: $input) { ...SchoolWebsiteFields }
  }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const ADD_SCHOOL_WEBSITE_DOMAIN = parseWhenUsed<
  AddSchoolWebsiteDomainAnswer,
  AddSchoolWebsiteDomainVariables
>(`
  mutation AddSchoolWebsiteDomain($domain: String!) {
    addSchoolWebsiteDomain(domain: $domain) { ...SchoolWebsiteFields }
  }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const REMOVE_SCHOOL_WEBSITE_DOMAIN = parseWhenUsed<
  RemoveSchoolWebsiteDomainAnswer,
  RemoveSchoolWebsiteDomainVariables
>(`
  mutation RemoveSchoolWebsiteDomain($domain: String!) {
    removeSchoolWebsiteDomain(domain: $domain) { ...SchoolWebsiteFields }
  }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const ROTATE_SCHOOL_WEBSITE_PREVIEW_TOKEN = parseWhenUsed<
  RotateSchoolWebsitePreviewTokenAnswer,
  RotateSchoolWebsitePreviewTokenVariables
>(`
  mutation RotateSchoolWebsitePreviewToken {
    rotateSchoolWebsitePreviewToken { ...SchoolWebsiteFields }
  }
  ${SCHOOL_WEBSITE_FIELDS}
`);

export const GET_WEBSITE_ITEMS = parseWhenUsed<GetWebsiteItemsAnswer, GetWebsiteItemsVariables>(`
  query GetWebsiteItems($kind: WebsiteItemKind!) {
    websiteItems(kind: $kind) { id kind title subtitle image date isPublic }
  }
`);

export const SET_WEBSITE_VISIBILITY = parseWhenUsed<
  SetWebsiteVisibilityAnswer,
  SetWebsiteVisibilityVariables
>(`
  mutation SetWebsiteVisibility($kind: WebsiteItemKind!, $id: ID!, $isPublic: Boolean!) {
    setWebsiteVisibility(kind: $kind, id: $id, isPublic: $isPublic)
  }
`);

export const GET_SCHOOL_SITE_SUBMISSIONS = parseWhenUsed<
  GetSchoolSiteSubmissionsAnswer,
  GetSchoolSiteSubmissionsVariables
>(`
  query GetSchoolSiteSubmissions(
    $type: SchoolSiteSubmissionType
    $status: SchoolSiteSubmissionStatus
    $page: Int
    $limit: Int
  ) {
    schoolSiteSubmissions(type: $type, status: $status, page: $page, limit: $limit) {
      items {
        id type name email phone subject message childFirstName childLastName childDob
        childSex classSought previousSchool status staffNote createdAt
      }
      total newCount page hasMore
    }
  }
`);

export const UPDATE_SCHOOL_SITE_SUBMISSION = parseWhenUsed<
  UpdateSchoolSiteSubmissionAnswer,
  UpdateSchoolSiteSubmissionVariables
>(`
  mutation UpdateSchoolSiteSubmission(
    $id: ID!
    $status: SchoolSiteSubmissionStatus
    $staffNote: String
  ) {
    updateSchoolSiteSubmission(id: $id, status: $status, staffNote: $staffNote) {
      id status staffNote
    }
  }
`);

export const GET_RESULT_PIN_BATCHES = parseWhenUsed<
  GetResultPinBatchesAnswer,
  GetResultPinBatchesVariables
>(`
  query GetResultPinBatches {
    resultPinBatches { batch label count used maxUses termName expiresAt isActive createdAt }
  }
`);

export const GET_RESULT_PINS = parseWhenUsed<GetResultPinsAnswer, GetResultPinsVariables>(`
  query GetResultPins($batch: String!) {
    resultPins(batch: $batch) {
      serial usesCount maxUses studentName studentId lastUsedAt isActive
    }
  }
`);

export const GENERATE_RESULT_PINS = parseWhenUsed<
  GenerateResultPinsAnswer,
  GenerateResultPinsVariables
>(`
  mutation GenerateResultPins($input: GenerateResultPinsInput!) {
    generateResultPins(input: $input) { batch label count pins { serial pin } }
  }
`);

export const SET_RESULT_PIN_BATCH_ACTIVE = parseWhenUsed<
  SetResultPinBatchActiveAnswer,
  SetResultPinBatchActiveVariables
>(`
  mutation SetResultPinBatchActive($batch: String!, $isActive: Boolean!) {
    setResultPinBatchActive(batch: $batch, isActive: $isActive)
  }
`);
