import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';
import {
  MARK_ATTENDANCE,
  REPORT_PREFERENCES,
  STAFF_ATTENDANCE,
  SYSTEM_CONFIGURATION,
} from './schoolSettingsSections';

export const schools: StoreDeclaration = {
  name: 'schools',
  label: 'School details',
  sealedFor: ['admin'],
  fields: `
    id updatedAt name email phone role hasSignInSystem lastLogin dateCreated session { id }
    address { city street state country zip } location { longitude latitude }
    branding { banner logo signature stamp themeColor }
    accountSetup {
      basicSetupCompleted systemConfigurationSet feesStructureSet profileCompleted
      reportPreferencesSet sessionSetupCompleted attendanceSettingsSet
    }
    educationSystem { system terms cass cassPercentages categories { id name classes } classes }
    feesStructure
    ${MARK_ATTENDANCE}
    ${STAFF_ATTENDANCE}
    ${SYSTEM_CONFIGURATION}
    ${REPORT_PREFERENCES}
    isActive awardCategories sessionSettings { spansTwoYears } joinCode
    emailVerification { verified verifiedAt }
    profile { description motto website contactEmail establishedYear }
    paystackSubaccount {
      code bankCode bankName accountNumber accountName feeBearer status createdAt
    }
    feeTypes { id name isVisible order } policies { id title description dateCreated }
    securitySettings {
      passwordMinLength requireSpecialChar sessionTimeoutMinutes maxLoginAttempts
      lockoutDurationMinutes twoFactorRequired auditLogRetentionDays
    }
    apiAccess { enabled apiKeyHint apiKeyCreatedAt webhookUrl allowedOrigins }
    dataManagementSettings {
      autoBackupEnabled backupFrequencyDays dataRetentionMonths allowDataExport
    }
    mobileAppSettings {
      enabled allowParentLogin allowStudentLogin requirePinLogin sessionDurationHours
    }
    feedback { id category subject message status createdAt }
  `,
  admin: { stem: 'School', store: 'school' },
  teacher: {
    stem: 'TeacherSchool',
    pullOnly: true,
    pick: {
      omit: [
        'isActive',
        'awardCategories',
        'sessionSettings',
        'joinCode',
        'emailVerification',
        'profile',
        'paystackSubaccount',
        'feeTypes',
        'policies',
        'securitySettings',
        'apiAccess',
        'dataManagementSettings',
        'mobileAppSettings',
        'feedback',
      ],
    },
  },
  shape: {
    fields: {
      name: f.text(),
      email: f.text({ notNull: true }),
      phone: f.text(),
      role: f.text({ default: 'Admin' }),
      isActive: f.boolean({ default: true }),
      hasSignInSystem: f.boolean({ default: false }),
      lastLogin: f.dateTime(),
      dateCreated: f.date(),
      sessionId: f.ref('sessions'),
      address: f.json({ sealed: true }),
      location: f.json({ sealed: true }),
      branding: f.json(),
      accountSetup: f.json(),
      educationSystem: f.json(),
      feesStructure: f.json(),
      markAttendanceSettings: f.json(),
      awardCategories: f.json(),
      staffAttendanceSettings: f.json(),
      systemConfiguration: f.json(),
      reportPreferences: f.json(),
      policies: f.json(),
      securitySettings: f.json(),
      apiAccess: f.json({ sealed: true }),
      dataManagementSettings: f.json(),
      mobileAppSettings: f.json(),
      feedback: f.json({ sealed: true }),
      sessionSettings: f.json(),
      paystackSubaccount: f.json(),
      feeTypes: f.json(),
      emailVerification: f.json(),
      joinCode: f.text(),
      profile: f.json(),
    },
    unique: [
      {
        fields: ['email'],
        normalise: AS_NAMES,
        taken: () => 'A school with this email already exists.',
      },
    ],
  },
};
