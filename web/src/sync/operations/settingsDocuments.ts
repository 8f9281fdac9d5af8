import { parseWhenUsed } from './parseWhenUsed';
import {
  MARK_ATTENDANCE,
  REPORT_PREFERENCES,
  STAFF_ATTENDANCE,
  SYSTEM_CONFIGURATION,
} from '@tvh/common/stores/declared/schoolSettingsSections';

// The administrator's settings of the school record: one mutation per section, each answering
// with the school id and the saved section, plus the password, API key, feedback and account
// operations of the settings page.

const API_ACCESS =
  'apiAccess { enabled apiKey apiKeyHint apiKeyCreatedAt webhookUrl allowedOrigins }';
const FEEDBACK = 'feedback { id category subject message status createdAt }';

export const ADDRESS_UPDATE = parseWhenUsed(`
  mutation addressUpdate($input: AddressUpdate!) {
    addressUpdate(input: $input) { id address { street city state country zip } }
  }
`);

export const BRANDING_UPDATE = parseWhenUsed(`
  mutation brandingUpdate($input: BrandingUpdate!) {
    brandingUpdate(input: $input) { id branding { banner logo signature stamp themeColor } }
  }
`);

export const SYSTEM_CONFIGURATION_SETUP = parseWhenUsed(`
  mutation systemConfigurationSetup($input: SystemConfigurationInput!) {
    systemConfigurationSetup(input: $input) { id ${SYSTEM_CONFIGURATION} }
  }
`);

export const SESSION_SETTINGS_UPDATE = parseWhenUsed(`
  mutation sessionSettingsUpdate($input: SessionSettingsUpdate!) {
    sessionSettingsUpdate(input: $input) { id sessionSettings { spansTwoYears } }
  }
`);

export const SECURITY_SETTINGS_UPDATE = parseWhenUsed(`
  mutation securitySettingsUpdate($input: SecuritySettingsUpdate!) {
    securitySettingsUpdate(input: $input) {
      id
      securitySettings {
        passwordMinLength requireSpecialChar sessionTimeoutMinutes maxLoginAttempts
        lockoutDurationMinutes twoFactorRequired auditLogRetentionDays
      }
    }
  }
`);

export const FEES_STRUCTURE_SETUP = parseWhenUsed(`
  mutation feesStructureSetup($input: FeesStructureInput!) {
    feesStructureSetup(input: $input) { id feesStructure }
  }
`);

export const ATTENDANCE_SETTINGS_UPDATE = parseWhenUsed(`
  mutation attendanceSettingsUpdate($input: AttendanceSettingsUpdate!) {
    attendanceSettingsUpdate(input: $input) {
      id ${MARK_ATTENDANCE} ${STAFF_ATTENDANCE} location { latitude longitude }
    }
  }
`);

export const REPORT_PREFERENCES_SETUP = parseWhenUsed(`
  mutation reportPreferencesSetup($input: ReportPreferencesInput!) {
    reportPreferencesSetup(input: $input) { id ${REPORT_PREFERENCES} }
  }
`);

/** The report settings page's own answer: the three groups it edits. */
export const REPORT_SETTINGS_SETUP = parseWhenUsed(`
  mutation ReportPreferencesSetup($input: ReportPreferencesInput!) {
    reportPreferencesSetup(input: $input) {
      id
      reportPreferences {
        analyticsSettings { showToStudents showClassComparison showTrends showStatistics }
        disciplinarySettings { showToStudents showToParents }
        reportCardSettings {
          showReportCardTitle showReportCardDate showWatermark reportCardTitle style
        }
      }
    }
  }
`);

export const API_ACCESS_UPDATE = parseWhenUsed(`
  mutation apiAccessUpdate($input: ApiAccessUpdate!) {
    apiAccessUpdate(input: $input) { id ${API_ACCESS} }
  }
`);

export const REGENERATE_API_KEY = parseWhenUsed(`
  mutation regenerateApiKey($id: ID!) {
    regenerateApiKey(id: $id) { id ${API_ACCESS} }
  }
`);

export const DATA_MANAGEMENT_SETTINGS_UPDATE = parseWhenUsed(`
  mutation dataManagementSettingsUpdate($input: DataManagementSettingsUpdate!) {
    dataManagementSettingsUpdate(input: $input) {
      id
      dataManagementSettings {
        autoBackupEnabled backupFrequencyDays dataRetentionMonths allowDataExport
      }
    }
  }
`);

export const MOBILE_APP_SETTINGS_UPDATE = parseWhenUsed(`
  mutation mobileAppSettingsUpdate($input: MobileAppSettingsUpdate!) {
    mobileAppSettingsUpdate(input: $input) {
      id
      mobileAppSettings {
        enabled allowParentLogin allowStudentLogin requirePinLogin sessionDurationHours
      }
    }
  }
`);

export const PASSWORD_UPDATE = parseWhenUsed(`
  mutation passwordUpdate($input: PasswordUpdate!) {
    passwordUpdate(input: $input) { success message }
  }
`);

export const SUBMIT_FEEDBACK = parseWhenUsed(`
  mutation submitFeedback($input: FeedbackInput!) {
    submitFeedback(input: $input) { id ${FEEDBACK} }
  }
`);

/** The help pages' support message: only the school's id comes back, for any signed-in role. */
export const SUBMIT_SUPPORT_MESSAGE = parseWhenUsed(`
  mutation submitFeedback($input: FeedbackInput!) {
    submitFeedback(input: $input) { id }
  }
`);

export const DELETE_FEEDBACK = parseWhenUsed(`
  mutation deleteFeedback($id: ID!, $feedbackId: ID!) {
    deleteFeedback(id: $id, feedbackId: $feedbackId) { id ${FEEDBACK} }
  }
`);

export const DELETE_ACCOUNT = parseWhenUsed(`
  mutation deleteAccount {
    deleteAccount { success message }
  }
`);
