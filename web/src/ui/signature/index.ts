export { SignatureSetup, type SignatureSetupProps } from './SignatureSetup';
